// The Updater program "updater.exe": keeps the installation in its working
// directory current, then starts the game watched and reports its abnormal
// end; with the packing tool's options it builds releases instead.
#include "base/log/Log.h"
#include "base/log/UpdaterLog.h"
#include "base/main/Main.h"
#include "platform/os/Clock.h"
#include "updater/program/UpdaterRun.h"
#include "updater/program/UpdaterWindow.h"

#include <string>

namespace {

int UpdaterMain(void*, int, const Wm3::String& commandLine, Wm3::Watchdog* watchdog)
{
    auto* server = dynamic_cast<Wm3::WinWatchdogServer*>(watchdog);
    if (server)
        server->Start("server", "", UpdaterRun::ReportAbnormalExit);
    int result = UpdaterRun::ResultNotStarted;
    {
        Wm3::Command command(commandLine);
        bool bCheck = false;
        command.Boolean("check", bCheck);
        UpdaterRun run(!bCheck, server);
        if (!run.StartUpdate(commandLine))
        {
            WriteUpdaterLog("return 4");
            return UpdaterRun::ResultNotStarted;
        }
        if (server)
            server->SetParameter("commandline", run.GetOptionText().c_str());
        {
            UpdaterWindow window(run);
            if (!window.Create())
            {
                run.ShutdownUpdate();
                WriteUpdaterLog("return 4");
                return UpdaterRun::ResultNotStarted;
            }
            result = window.Run();
        }
        run.ShutdownUpdate();
        WriteUpdaterLog(("return " + std::to_string(result)).c_str());
        // A watched game is followed to its end, so that its abnormal end is
        // reported while the run's options are still known.
        while (server && server->Poll())
            Os::SleepMilliseconds(100);
    }
    return result;
}

}  // namespace

int main()
{
    return Main(UpdaterMain, "updater_process.log", nullptr, true);
}
