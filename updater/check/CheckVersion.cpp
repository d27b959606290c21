/*
 * Decides whether the installation is up to date by stepping an Updater without a window and
 * stopping before a packet is fetched. CheckVersion owns the run and turns its result code into a
 * bool and a hash. Two atomic flags are shared between threads: one keeps a second check out, the
 * other lets CancelCheckVersion end the loop between two steps.
 */
#include "updater/check/CheckVersion.h"

#include "base/log/UpdaterLog.h"
#include "platform/os/Clock.h"
#include "updater/program/UpdaterRun.h"

#include <atomic>
#include <cstring>
#include <string>

namespace {

std::atomic<bool> s_bStop{false};
std::atomic<bool> s_bRunning{false};

int StepUntilDecided(UpdaterRun& run, std::string& versionHash)
{
    while (!s_bStop && run.GetUpdater())
    {
        Updater& updater = *run.GetUpdater();
        // True means the Updater has ended by itself, so only being offline is still told apart
        // from other ends.
        if (updater.Step(0))
            return updater.GetState() == Updater::StateOffline ? UpdaterRun::ResultOffline : UpdaterRun::ResultDone;
        switch (updater.GetState())
        {
        case Updater::StateStart:
        case Updater::StateVersionFile:
            break;
        case Updater::StateOffline:
            WriteUpdaterLog("offline\n");
            return UpdaterRun::ResultOffline;
        case Updater::StatePacketList:
            // Without a window the Updater only counts the needed packets and leaves its list
            // empty, so both are asked. Another Step from here would begin the downloads.
            if (updater.GetPacketCount() > 0 || !updater.IsDownloadListEmpty())
            {
                WriteUpdaterLog("new Paket\n");
                return UpdaterRun::ResultPacketsNeeded;
            }
            WriteUpdaterLog("up to date\n");
            versionHash = static_cast<const char*>(updater.GetVersionHash());
            return UpdaterRun::ResultUpToDate;
        case Updater::StateUpdaterDownload:
            WriteUpdaterLog("new Updater\n");
            return UpdaterRun::ResultNewUpdater;
        default:
            return UpdaterRun::ResultDone;
        }
        Os::SleepMilliseconds(100);
    }
    return UpdaterRun::ResultDone;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool CheckVersion(char* versionHash, std::size_t hashSize,
                                                                     const char* commandLine)
{
    if (versionHash && hashSize > 0)
        versionHash[0] = '\0';
    // Test and set are one atomic step, so two threads cannot both get past it.
    if (s_bRunning.exchange(true))
        return false;
    s_bStop = false;
    int result = UpdaterRun::ResultNotStarted;
    std::string hash;
    {
        // The inner block destroys run before s_bRunning is cleared, so two runs never overlap.
        UpdaterRun run(false, nullptr);
        if (run.StartUpdate(commandLine ? commandLine : ""))
            result = StepUntilDecided(run, hash);
        run.ShutdownUpdate();
    }
    WriteUpdaterLog(("check " + std::to_string(result)).c_str());
    if (result == UpdaterRun::ResultUpToDate && versionHash && hashSize > 0)
    {
        std::strncpy(versionHash, hash.c_str(), hashSize - 1);
        // strncpy adds no NUL when the hash fills the space: with hashSize 17, 16 digits are kept
        // and this ends them.
        versionHash[hashSize - 1] = '\0';
    }
    s_bRunning = false;
    return result == UpdaterRun::ResultUpToDate;
}

extern "C" __attribute__((visibility("default"))) void CancelCheckVersion()
{
    WriteUpdaterLog("cancel");
    s_bStop = true;
}
