/*
 * Takes the program from its command line to its exit code. ArkMain reads the engine options and
 * picks a display back end, RunApplication makes the application, runs the main loop and takes
 * things down, and StartUp does the steps between. The system is handed down by reference and
 * gathers what the steps make. Once the application exists, success and failure share one
 * teardown.
 */
#include "platform/arbor/app/ArkMain.h"

#include "base/log/Log.h"
#include "base/options/Command.h"
#include "base/options/ProcessOptions.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/app/HeadlessDriver.h"
#include "platform/arbor/app/LauncherStart.h"
#include "platform/arbor/app/WindowDriver.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/arbor/sound/SoundSystem.h"

#include <memory>

namespace {

using Wm3::ArkApplication;
using Wm3::ArkSystem;
using Wm3::Command;

// Steps 4 to 9; false, logged, when one of them fails. A player who quits in
// the settings window ends the start-up there, with a shutdown request.
bool StartUp(ArkApplication& rkApplication, ArkSystem& rkSystem, Command& rkCommand, bool bWindowed,
             std::unique_ptr<Wm3::SoundSystem>& rkSound)
{
    if (!rkApplication.PreStartup(rkSystem.GetFileIO(), rkCommand))
    {
        Wm3::LogError("start-up failed: PreStartup");
        return false;
    }
    rkSystem.SetStringTable(rkApplication.CreateStringTable(rkSystem.GetFileIO()));
    Wm3::RunLauncher(rkApplication, rkSystem, rkCommand, bWindowed);
    // Answers true although Startup was skipped: the request is already in the system, so the
    // headless loop runs no frame and the exit code comes from the request. No GUI or sound system
    // exists on this path.
    if (rkSystem.IsShutdownRequested())
        return true;
    if (!rkApplication.Startup(&rkSystem))
    {
        Wm3::LogError("start-up failed: Startup");
        return false;
    }
    rkSystem.SetGuiSystem(std::unique_ptr<Wm3::GuiSystem>(rkApplication.CreateGuiSystem(&rkSystem)));
    if (!rkSystem.GetGuiSystem())
        Wm3::LogWarning("the application made no GUI system: no dialogs are shown");
    // Goes into the caller's pointer, so that RunApplication still frees the sound system when
    // PostStartup fails.
    rkSound = std::make_unique<Wm3::SoundSystem>(rkSystem.GetFileIO(), *rkApplication.GetSystemConfig());
    if (!rkApplication.PostStartup(rkCommand))
    {
        Wm3::LogError("start-up failed: PostStartup");
        return false;
    }
    return true;
}

// The display back end of the run: the headless driver or the window.
struct Drivers
{
    Wm3::HeadlessDriver::Options m_kHeadless;
    // Not owned; null selects the headless driver.
    Wm3::WindowDriver* m_pkWindow = nullptr;
};

int RunApplication(ArkSystem& rkSystem, Command& rkCommand, const Drivers& rkDrivers)
{
    std::unique_ptr<ArkApplication> pkApplication(createApplication());
    if (!pkApplication)
    {
        Wm3::LogError("start-up failed: the application could not be made");
        return ARK_EXIT_STARTUP_FAILED;
    }
    rkSystem.SetApplication(pkApplication.get());

    // Stays when StartUp answers false. NotifyShutdown is then not called, but the teardown below
    // still runs.
    int iExitCode = ARK_EXIT_STARTUP_FAILED;
    std::unique_ptr<Wm3::SoundSystem> pkSound;
    if (StartUp(*pkApplication, rkSystem, rkCommand, rkDrivers.m_pkWindow != nullptr, pkSound))
    {
        if (rkDrivers.m_pkWindow)
            rkDrivers.m_pkWindow->Run(rkSystem);
        else
            Wm3::HeadlessDriver(rkDrivers.m_kHeadless).Run(rkSystem);
        // A loop that used up its frames gives 0; one ended by Shutdown(3, ...) gives 3.
        iExitCode = rkSystem.IsShutdownRequested() ? rkSystem.GetExitCode() : ARK_EXIT_SUCCESS;
        pkApplication->NotifyShutdown(iExitCode);
    }
    // The current mode is left while its GUI is still there: its states
    // close their dialogs as they go.
    pkApplication->SetMode(nullptr);
    // The order matters: the application lets go of its sounds while the sound system exists, and
    // its destructor runs while the engine system is still there.
    rkSystem.SetGuiSystem(nullptr);
    pkApplication->ReleaseSounds();
    pkSound.reset();
    pkApplication.reset();
    rkSystem.SetApplication(nullptr);
    return iExitCode;
}

}  // namespace

int ArkMain(void*, int, const Wm3::String& rkCommandLine, Wm3::Watchdog* pkWatchdog)
{
    Wm3::LogInfo("Starting System");
    Command kCommand(rkCommandLine);
    // Points at a local object, so it has to be cleared again before ArkMain returns.
    ProcessOptions = &kCommand;

    // Kept when an option is wrong and also when the window cannot be initialised.
    int iExitCode = ARK_EXIT_BAD_OPTION;
    Drivers kDrivers;
    Wm3::WindowDriver::Options kWindowOptions;
    if (!Wm3::HeadlessDriver::ReadOptions(kCommand, kDrivers.m_kHeadless) ||
        !Wm3::WindowDriver::ReadOptions(kCommand, kDrivers.m_kHeadless, kWindowOptions))
    {
        Wm3::LogError("start-up failed: wrong engine options");
    }
    else if (kDrivers.m_kHeadless.Enabled)
    {
        ArkSystem kSystem(nullptr, pkWatchdog);
        iExitCode = RunApplication(kSystem, kCommand, kDrivers);
    }
    else
    {
        // Declared before the system so that it is destroyed after it: the system owns the
        // renderer that this driver opens.
        Wm3::WindowDriver kWindow(kWindowOptions);
        if (!kWindow.Initialise())
        {
            Wm3::LogError("start-up failed: there is no display for a window; start with -headless <frames>");
        }
        else
        {
            ArkSystem kSystem(nullptr, pkWatchdog);
            kSystem.SetWindowDriver(&kWindow);
            kDrivers.m_pkWindow = &kWindow;
            iExitCode = RunApplication(kSystem, kCommand, kDrivers);
        }
    }

    ProcessOptions = nullptr;
    Wm3::LogInfo("System stopped with exit code %d", iExitCode);
    return iExitCode;
}
