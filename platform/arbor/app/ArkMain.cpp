#include "platform/arbor/app/ArkMain.h"

#include "base/log/Log.h"
#include "base/options/Command.h"
#include "base/options/ProcessOptions.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/app/HeadlessDriver.h"
#include "platform/arbor/app/LauncherStart.h"

#include <memory>

namespace {

using Wm3::ArkApplication;
using Wm3::ArkSystem;
using Wm3::Command;

// Steps 4 to 9; false, logged, when one of them fails. A player who quits in
// the settings window ends the start-up there, with a shutdown request.
bool StartUp(ArkApplication& rkApplication, ArkSystem& rkSystem, Command& rkCommand, bool bWindowed)
{
    if (!rkApplication.PreStartup(rkSystem.GetFileIO(), rkCommand))
    {
        Wm3::LogError("start-up failed: PreStartup");
        return false;
    }
    rkSystem.SetStringTable(rkApplication.CreateStringTable(rkSystem.GetFileIO()));
    Wm3::RunLauncher(rkApplication, rkSystem, rkCommand, bWindowed);
    if (rkSystem.IsShutdownRequested())
        return true;
    if (!rkApplication.Startup(&rkSystem))
    {
        Wm3::LogError("start-up failed: Startup");
        return false;
    }
    if (!rkApplication.PostStartup(rkCommand))
    {
        Wm3::LogError("start-up failed: PostStartup");
        return false;
    }
    return true;
}

int RunApplication(ArkSystem& rkSystem, Command& rkCommand, const Wm3::HeadlessDriver::Options& rkOptions)
{
    std::unique_ptr<ArkApplication> pkApplication(createApplication());
    if (!pkApplication)
    {
        Wm3::LogError("start-up failed: the application could not be made");
        return ARK_EXIT_STARTUP_FAILED;
    }
    rkSystem.SetApplication(pkApplication.get());

    int iExitCode = ARK_EXIT_STARTUP_FAILED;
    if (StartUp(*pkApplication, rkSystem, rkCommand, !rkOptions.Enabled))
    {
        Wm3::HeadlessDriver(rkOptions).Run(rkSystem);
        iExitCode = rkSystem.IsShutdownRequested() ? rkSystem.GetExitCode() : ARK_EXIT_SUCCESS;
        pkApplication->NotifyShutdown(iExitCode);
    }
    pkApplication->ReleaseSounds();
    pkApplication.reset();
    rkSystem.SetApplication(nullptr);
    return iExitCode;
}

}  // namespace

int ArkMain(void*, int, const Wm3::String& rkCommandLine, Wm3::Watchdog* pkWatchdog)
{
    Wm3::LogInfo("Starting System");
    Command kCommand(rkCommandLine);
    ProcessOptions = &kCommand;

    int iExitCode = ARK_EXIT_BAD_OPTION;
    Wm3::HeadlessDriver::Options kOptions;
    if (!Wm3::HeadlessDriver::ReadOptions(kCommand, kOptions))
    {
        Wm3::LogError("start-up failed: wrong engine options");
    }
    else if (!kOptions.Enabled)
    {
        Wm3::LogError("start-up failed: this build has no window; start with -headless <frames>");
    }
    else
    {
        ArkSystem kSystem(nullptr, pkWatchdog);
        iExitCode = RunApplication(kSystem, kCommand, kOptions);
    }

    ProcessOptions = nullptr;
    Wm3::LogInfo("System stopped with exit code %d", iExitCode);
    return iExitCode;
}
