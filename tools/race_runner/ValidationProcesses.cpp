/*
 * Spreads the validation of rides over several forked processes and adds up what they did. Each
 * child runs its own HeadlessValidation against the local server and sends its counts back through
 * a pipe. The parent first starts all children, then collects them in the same order, so they work
 * side by side. The track is loaded before the fork, and every child works on its own copy of it.
 */
#include "tools/race_runner/ValidationProcesses.h"

#include "bx/race/StateRaceGetGames.h"
#include "bx/race/StateRaceSetChecked.h"
#include "tools/race_runner/HeadlessValidation.h"

#include <chrono>
#include <csignal>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sent through the pipe as raw bytes, so it must stay a plain struct without pointers; both ends
// are the same program and agree on its layout.
struct Counts
{
    int Reports = 0;
    int Kept = 0;
    int Completed = 0;
};

// One process's work, until the server has no ride left for it.
Counts Validate(RunnerTrack& rkTrack, int iPort, const char* acPath, const RaceValidationMode::Login& rkLogin)
{
    Counts kCounts;
    HeadlessValidation kRun(rkTrack, "127.0.0.1", iPort, acPath, -1);
    const auto kEnd = std::chrono::steady_clock::now() + std::chrono::seconds(ValidationProcesses::TIME_LIMIT_SECONDS);
    kRun.Start(rkLogin);
    const Wm3::ModeState* pkLast = nullptr;
    const StateRaceGetGames* pkAsking = kRun.GetMode().GetGamesState();
    // Done when the mode is back in its asking state and that state is waiting, which is how an
    // empty answer shows.
    while (!(kRun.GetMode().GetState() == pkAsking && pkAsking->IsWaiting()))
    {
        // Out of time: the counts so far are returned with Completed still 0, which makes the
        // whole run incomplete.
        if (std::chrono::steady_clock::now() > kEnd)
            return kCounts;
        kRun.RunFrame();
        const Wm3::ModeState* pkState = kRun.GetMode().GetState();
        // Counted on entering the state only; a report that stays current for several frames is
        // one report.
        if (pkState != pkLast && pkState && pkState->IsDerived(StateRaceSetChecked::TYPE))
        {
            ++kCounts.Reports;
            kCounts.Kept += static_cast<const StateRaceSetChecked*>(pkState)->GetLevel() == 2 ? 1 : 0;
        }
        pkLast = pkState;
    }
    kCounts.Completed = 1;
    return kCounts;
}

}  // namespace

ValidationProcesses::Result ValidationProcesses::Run(RunnerTrack& rkTrack, int iPort, const char* acPath,
                                                     int iProcesses, const std::u16string& rkChecker,
                                                     const char* acPasswordHash, const char* acClientHash)
{
    // A process that ends early must not end the caller through a broken pipe.
    std::signal(SIGPIPE, SIG_IGN);
    const RaceValidationMode::Login kLogin = {1, "de", rkChecker, acPasswordHash, acClientHash};
    Result kResult;
    kResult.Completed = true;
    std::vector<pid_t> kChildren;
    std::vector<int> kPipes;
    const auto kStart = std::chrono::steady_clock::now();
    for (int i = 0; i < iProcesses; ++i)
    {
        int aiPipe[2];
        // A failed pipe or fork stops further starts, but the children already running are still
        // collected below.
        if (pipe(aiPipe) != 0)
        {
            kResult.Completed = false;
            break;
        }
        const pid_t iChild = fork();
        if (iChild < 0)
        {
            close(aiPipe[0]);
            close(aiPipe[1]);
            kResult.Completed = false;
            break;
        }
        if (iChild == 0)
        {
            // The child leaves without the caller's clean-up, which is the
            // caller's own (its servers, its files).
            close(aiPipe[0]);
            const Counts kCounts = Validate(rkTrack, iPort, acPath, kLogin);
            const bool bWritten = write(aiPipe[1], &kCounts, sizeof kCounts) == static_cast<ssize_t>(sizeof kCounts);
            _exit(bWritten ? 0 : 1);
        }
        // The parent must drop its write end: if the child dies without writing, the read below
        // then sees the end of the pipe instead of blocking forever. Closing it before the next
        // fork also keeps later children from inheriting it.
        close(aiPipe[1]);
        kChildren.push_back(iChild);
        kPipes.push_back(aiPipe[0]);
    }
    for (size_t i = 0; i < kChildren.size(); ++i)
    {
        Counts kCounts;
        // Blocks until this child reports. Later children need not wait for their turn, as their
        // few bytes fit in the pipe's buffer.
        const bool bRead = read(kPipes[i], &kCounts, sizeof kCounts) == static_cast<ssize_t>(sizeof kCounts);
        close(kPipes[i]);
        int iStatus = 0;
        // Waiting also reaps the child, so no zombie is left, and a child killed by a signal does
        // not pass as exited.
        const bool bExited = waitpid(kChildren[i], &iStatus, 0) == kChildren[i] && WIFEXITED(iStatus) &&
                             WEXITSTATUS(iStatus) == 0;
        // One bad child clears the flag for good, yet the counts of the others are still added; a
        // child that sent nothing adds zeros.
        kResult.Completed = kResult.Completed && bRead && bExited && kCounts.Completed == 1;
        kResult.Reports += kCounts.Reports;
        kResult.Kept += kCounts.Kept;
    }
    kResult.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
    return kResult;
}
