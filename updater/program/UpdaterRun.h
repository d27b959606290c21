#pragma once

#include "base/options/Command.h"
#include "base/watchdog/WinWatchdogServer.h"
#include "updater/client/Updater.h"
#include "updater/program/InstallationLock.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// One run of the Updater program: its options (from the command line for
// check runs, else from the option file), the self-renewal, the lock of the
// installation, the update client and what is started when the run ends.
class UpdaterRun
{
public:
    // Result codes of a run (also its exit code).
    enum Result
    {
        ResultUpToDate = 0,
        ResultPacketsNeeded = 1,
        ResultDone = 2,
        ResultOffline = 3,
        ResultNotStarted = 4,
        ResultNewUpdater = 5
    };

    // watchdog: the server that watches the game; null for none.
    UpdaterRun(bool bWindowRun, Wm3::WinWatchdogServer* watchdog);
    ~UpdaterRun();
    UpdaterRun(const UpdaterRun&) = delete;
    UpdaterRun& operator=(const UpdaterRun&) = delete;

    // Everything up to the creation of the Updater; false when the run ends
    // here (renewal done, a packing-tool mode run, missing options, no lock,
    // no HTTP).
    bool StartUpdate(const char* commandLine);
    // Stops the HTTP client, gives up the lock and starts the restart target.
    void ShutdownUpdate();

    // The restart target: the game ("execute") or the new Updater.
    void SetRestartExecute();
    void SetRestartNewUpdater();

    bool IsWindowRun() const { return m_bWindowRun; }
    Updater* GetUpdater() { return m_pkUpdater.get(); }
    int GetResult() const { return m_iResult; }
    void SetResult(int result) { m_iResult = result; }
    const std::string& GetOptionText() const { return m_kOptionText; }
    // The option "screenshots": a folder for pictures of the window.
    const std::string& GetScreenshotFolder() const { return m_kScreenshots; }
    Wm3::WinWatchdogServer* GetWatchdog() { return m_pkWatchdog; }

    // The process's own arguments behind the program, each as a blank and
    // the argument (quoted when it holds a blank).
    static std::string RebuildArguments();

    // Starts path with the arguments text (split as the option parser
    // splits, never by a shell): watched through the watchdog server or on
    // its own. 0 started, 1 not started, 3 no path.
    int StartProgram(const std::string& path, const std::string& arguments, bool bWatched);

    // The error report for a watched game that ended abnormally.
    static void ReportAbnormalExit(const Wm3::String& path, const Wm3::String& arguments, int exitCode,
                                   const Wm3::String& extra);

    // Reports text in a window run with a message box, else in updater.log.
    void Report(const std::u16string& text);

private:
    bool ReadOptionText(Wm3::Command& commandLine, const std::string& ownPath);
    bool ReadOptions();
    void DeleteTemporaryFile(const std::string& name);

    bool m_bWindowRun;
    Wm3::WinWatchdogServer* m_pkWatchdog;
    int m_iResult = ResultDone;
    std::unique_ptr<Wm3::Command> m_pkOptions;
    std::string m_kOptionText;
    std::string m_kOwnPath;
    std::string m_kExecute;
    std::string m_kScreenshots;
    std::string m_kRestartPath;
    std::string m_kRestartArguments;
    std::unique_ptr<Updater> m_pkUpdater;
    InstallationLock m_kLock;
    // The error report's options.
    std::string m_kBugReport;
    std::string m_kGameLog;
    std::string m_kInstallation;
};
