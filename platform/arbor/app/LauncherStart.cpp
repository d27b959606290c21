/*
 * Decides whether the settings window appears, runs it, and turns its result into a continued
 * start or a shutdown request. Whenever a launcher was asked for, the system receives it at the
 * end, even if it is null or was not shown.
 */
#include "platform/arbor/app/LauncherStart.h"

#include "base/log/Log.h"
#include "base/options/Command.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/app/Launcher.h"

#include <memory>

namespace Wm3 {

void RunLauncher(ArkApplication& rkApplication, ArkSystem& rkSystem, Command& rkCommand, bool bWindowed)
{
    bool bAsked = false;
    rkCommand.Boolean("settings", bAsked);
    const bool bShow = bAsked || (bWindowed && rkApplication.IsFirstStart());
    // A full-screen start without the option leaves here, before a launcher is made, so
    // SetLauncher is not called.
    if (!bShow && !bWindowed)
        return;
    std::unique_ptr<Launcher> pkLauncher(rkApplication.CreateLauncher());
    if (!pkLauncher || !bShow)
    {
        if (bShow)
            LogInfo("no settings window to show");
        rkSystem.SetLauncher(std::move(pkLauncher));
        return;
    }
    LogInfo("showing the settings window");
    const int iResult = pkLauncher->Run(nullptr, rkSystem.GetStringTable(), &rkApplication, &rkSystem.GetFileIO());
    switch (iResult)
    {
    case Launcher::RESULT_START:
        LogInfo("settings window: start");
        break;
    case Launcher::RESULT_QUIT:
        rkSystem.Shutdown(0, "the player quit in the settings window");
        break;
    case Launcher::RESULT_HELP:
        rkSystem.Shutdown(0, "the player asked for help in the settings window; this build has none to show");
        break;
    default:
        LogError("the settings window could not be shown (result %d, error %d); starting with the stored settings",
                 iResult, pkLauncher->GetError());
        break;
    }
    // The hand-over comes last because the move empties pkLauncher, which Run and GetError above
    // still need.
    rkSystem.SetLauncher(std::move(pkLauncher));
}

}  // namespace Wm3
