/*
 * Checks the race runner both ways it is used: called directly in this process, and started as a
 * child program whose exit code and output are read. In both, a scripted ride gives the reference,
 * is turned into ride text, and must replay to the same result whatever the frame time. The
 * bad-input test then expects exit code 1, a fitting message and no race result for each wrong set
 * of arguments.
 */
#include "tests/tools/DemoInstallation.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>

#include "bx/race/RaceDataText.h"
#include "tests/support/ScratchDirectory.h"
#include "tools/race_runner/RaceRunner.h"
#include "tools/race_runner/RunnerTrack.h"

namespace {

std::string RunnerProgram()
{
    return RACE_RUNNER;
}

struct ChildRun
{
    int m_iExitCode;
    std::string m_kOutput;  // stdout, then stderr
};

// The runner run as a child process with the arguments (shell words).
ChildRun RunRunner(const std::string& rkArguments, bool bWithErrors)
{
    // Only the program path is quoted here. The arguments reach the shell as they stand, so
    // callers put single quotes around each path they pass.
    const std::string kCommand = "'" + RunnerProgram() + "' " + rkArguments + (bWithErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pkPipe = popen(kCommand.c_str(), "r");
    // The exit code -1 covers a pipe that did not open and, further down, a child that did not
    // exit normally. It cannot be taken for the 0 or 1 that the tests expect.
    ChildRun kRun{-1, ""};
    if (!pkPipe)
        return kRun;
    char acBuffer[4096];
    size_t uiRead = 0;
    // Reads to the end of the output before pclose, as a child still writing could otherwise be
    // cut off by a closed pipe.
    while ((uiRead = std::fread(acBuffer, 1, sizeof(acBuffer), pkPipe)) > 0)
        kRun.m_kOutput.append(acBuffer, uiRead);
    const int iStatus = pclose(pkPipe);
    kRun.m_iExitCode = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    return kRun;
}

}  // namespace

TEST(RaceRunner, ScriptedRideOnEachTrackFinishesAndItsRideTextReplaysToTheSameTimes)
{
    const std::unique_ptr<BxAppConfig> pkConfig = LoadDemoAppConfig();
    const Wm3::TArray<int> kIds = pkConfig->GetTrackIds();
    // An empty track list would let the loop pass without testing anything.
    ASSERT_GT(kIds.GetQuantity(), 0);
    for (int i = 0; i < kIds.GetQuantity(); ++i)
    {
        SCOPED_TRACE(kIds[i]);
        std::string kError;
        std::unique_ptr<RunnerTrack> pkTrack =
            RunnerTrack::Load(GetInstalledDirectory().c_str(), false, std::to_string(kIds[i]), kError);
        ASSERT_NE(pkTrack, nullptr) << kError;

        const RaceResult kRide = RunScriptedRace(*pkTrack);
        EXPECT_TRUE(kRide.m_bEnded);
        EXPECT_EQ(kRide.m_iState, RaceData::Finished);
        ASSERT_EQ(static_cast<int>(kRide.m_kCheckpoints.size()), pkTrack->GetCheckpoints().GetQuantity());
        // Starts at 1 because each time is compared with the one before it; two equal times fail
        // as well.
        for (size_t k = 1; k < kRide.m_kCheckpoints.size(); ++k)
            EXPECT_LT(kRide.m_kCheckpoints[k - 1], kRide.m_kCheckpoints[k]);
        // The last checkpoint is the finish line, so its time is the race time.
        EXPECT_EQ(kRide.m_kCheckpoints.back(), kRide.m_iTime);
        EXPECT_EQ(kRide.m_iFalls, 0);

        Wm3::String kText;
        ASSERT_TRUE(EncodeRaceData(kText, kRide.m_spkRecord));
        const Wm3::Pointer<RaceData> spkGhost = DecodeRaceData(kText);
        ASSERT_TRUE(spkGhost);
        // A snapshot for every 500 steps of the ride.
        const int iSnapshots = (kRide.m_iSteps + 1) / 500;
        ASSERT_GT(iSnapshots, 0);
        ASSERT_EQ(spkGhost->m_spkKeyEvents->GetStateQuantity(), iSnapshots);
        // Every frame time replays the same ride (one record, replayed three
        // times), each stored snapshot compared and matched.
        for (double dFrame : {0.016, 0.5, 1.0})
        {
            const RaceResult kReplay = RunRecordedRace(*pkTrack, spkGhost, dFrame);
            EXPECT_TRUE(kReplay.m_bEnded) << dFrame;
            EXPECT_EQ(kReplay.m_iState, RaceData::Finished) << dFrame;
            EXPECT_EQ(kReplay.m_iTime, kRide.m_iTime) << dFrame;
            EXPECT_EQ(kReplay.m_kCheckpoints, kRide.m_kCheckpoints) << dFrame;
            EXPECT_EQ(kReplay.m_iDistance, kRide.m_iDistance) << dFrame;
            EXPECT_EQ(kReplay.m_iSteps, kRide.m_iSteps) << dFrame;
            // Equal counts show that no stored snapshot was passed over, even when one frame of
            // 1.0 s covers many steps.
            EXPECT_EQ(kReplay.m_iChecks, iSnapshots) << dFrame;
            EXPECT_EQ(kReplay.m_iMismatches, 0) << dFrame;
        }

        // The last snapshot changed in one byte: that one differs.
        const Wm3::Pointer<RaceData> spkAltered = DecodeRaceData(kText);
        // The step of the last snapshot: with 3 snapshots it is 3 * 500 - 1 = 1499.
        const int iLast = iSnapshots * 500 - 1;
        Wm3::TArray<unsigned char> kBytes;
        spkAltered->m_spkKeyEvents->ReadState(iLast, kBytes);
        ASSERT_EQ(kBytes.GetQuantity(), 36);
        // The exclusive or flips one bit, so the byte differs from the stored one whatever its
        // value was.
        kBytes.SetElement(0, static_cast<unsigned char>(kBytes[0] ^ 0x80));
        // Goes back under the same step and takes the place of the old snapshot: the replay below
        // still makes iSnapshots checks, not one more.
        spkAltered->m_spkKeyEvents->PushState(iLast, kBytes);
        const RaceResult kAltered = RunRecordedRace(*pkTrack, spkAltered, 0.5);
        EXPECT_EQ(kAltered.m_iChecks, iSnapshots);
        EXPECT_EQ(kAltered.m_iMismatches, 1);
        // A mismatch is counted but does not steer the bike; the keys still carry the ride to the
        // same time.
        EXPECT_EQ(kAltered.m_iTime, kRide.m_iTime);
    }
}

TEST(RaceRunner, TheProgramReplaysTheRideItRecordedToTheSameResult)
{
    const ScratchDirectory kScratch;
    const std::string kRecord = kScratch / "ride.txt";
    // Ends in a space so that further options can be appended directly.
    const std::string kTrack = "-installation '" + GetInstalledDirectory() + "' -track forest ";
    const ChildRun kScripted = RunRunner(kTrack + "-script -record '" + kRecord + "'", false);
    ASSERT_EQ(kScripted.m_iExitCode, 0);
    EXPECT_NE(kScripted.m_kOutput.find("state: finished\n"), std::string::npos) << kScripted.m_kOutput;
    // A live ride checks no snapshot; its replay checks one for every 500
    // steps, each the same.
    std::smatch kSteps;
    // The line break before "steps:" ties the match to the start of a line, so a longer label
    // ending in the same word is not taken.
    ASSERT_TRUE(std::regex_search(kScripted.m_kOutput, kSteps, std::regex("\nsteps: ([0-9]+)\n")))
        << kScripted.m_kOutput;
    const int iSnapshots = (std::stoi(kSteps[1]) + 1) / 500;
    ASSERT_GT(iSnapshots, 0);
    const std::string kLive = "snapshots_checked: 0\nmismatches: 0\n";
    // The expected replay output is the scripted output with only the snapshot count exchanged.
    // All other lines must then agree character for character, which also means that the output
    // may not mention the frame time or the installation.
    std::string kExpected = kScripted.m_kOutput;
    const size_t uiLive = kExpected.find(kLive);
    ASSERT_NE(uiLive, std::string::npos) << kScripted.m_kOutput;
    kExpected.replace(uiLive, kLive.size(), "snapshots_checked: " + std::to_string(iSnapshots) + "\nmismatches: 0\n");
    const ChildRun kReplayed = RunRunner(kTrack + "-ride '" + kRecord + "' -frametime 0.5", false);
    EXPECT_EQ(kReplayed.m_iExitCode, 0);
    EXPECT_EQ(kReplayed.m_kOutput, kExpected);
    // The plain copy holds the same track.
    const ChildRun kPlain = RunRunner("-installation '" + GetPlainDirectory() + "' -plain -track 1 -ride '" + kRecord + "'", false);
    // This run names the track by number and leaves the frame time at its default, yet has to
    // print the same text as the run above.
    EXPECT_EQ(kPlain.m_iExitCode, 0);
    EXPECT_EQ(kPlain.m_kOutput, kExpected);
}

TEST(RaceRunner, BadInputFailsWithAMessage)
{
    const ScratchDirectory kScratch;
    const std::string kNoRide = kScratch.Write("noride.txt", std::string("not a ride text\n"));
    const std::string kEmpty = kScratch.Write("empty.txt", std::string());
    // 64 MiB, far beyond the longest ride text; never read.
    const std::string kHuge = kScratch.Write("huge.txt", std::string());
    // Sets only the file's length, 64 << 20 = 67108864 bytes, without writing them. That is about
    // three times the limit of 22594128 named in the message below.
    ASSERT_EQ(::truncate(kHuge.c_str(), 64 << 20), 0);
    const std::string kInstalled = "-installation '" + GetInstalledDirectory() + "' ";
    // A ride of track 1, for the wrong track.
    const std::string kRide = kScratch / "ride.txt";
    ASSERT_EQ(RunRunner(kInstalled + "-track 1 -script -record '" + kRide + "'", false).m_iExitCode, 0);
    // One call that has to fail: the arguments as shell words, and the text that must follow
    // "race_runner: " in the output. The text may be just the beginning of the message.
    struct Case
    {
        std::string m_kArguments;
        std::string m_kMessage;
    };
    const Case akCase[] = {
        {"-installation '" + kScratch / "missing" + "' -track 1 -script", "no installation directory"},
        {"-installation '" + kScratch.GetPath() + "' -track 1 -script", "AppConfig.xml does not load"},
        // The scrambled copy read as plain does not parse.
        {kInstalled + "-plain -track 1 -script", "AppConfig.xml does not load"},
        {kInstalled + "-track nowhere -script", "no track nowhere"},
        {kInstalled + "-track 99 -script", "no track 99"},
        {kInstalled + "-track 1 -ride '" + kNoRide + "'", "no ride in " + kNoRide + ": its 9 bytes are too few"},
        {kInstalled + "-track 1 -ride '" + kEmpty + "'", "no ride in " + kEmpty + ": its 0 bytes are too few"},
        {kInstalled + "-track 1 -ride '" + kScratch / "absent.txt" + "'", "cannot read the ride text"},
        {kInstalled + "-track 1 -ride '" + kScratch.GetPath() + "'",
         "cannot read the ride text " + kScratch.GetPath() + ": Is a directory"},
        {kInstalled + "-track 1 -ride '" + kHuge + "'",
         "the ride text " + kHuge + " is longer than the 22594128 characters a ride text may have"},
        {kInstalled + "-track 2 -ride '" + kRide + "'", "the ride is of track 1, not of track 2"},
        {kInstalled + "-track 1", "give one of -ride FILE and -script"},
        {kInstalled + "-track 1 -script -ride '" + kRide + "'", "give one of -ride FILE and -script"},
        {kInstalled + "-track 1 -ride '" + kRide + "' -record x", "-record applies to -script"},
        {kInstalled + "-track 1 -ride '" + kRide + "' -frametime 0", "-frametime needs seconds"},
        {kInstalled + "-track 1 -ride '" + kRide + "' -frametime 1x", "-frametime needs seconds"},
        {kInstalled + "-track 1 -ride '" + kRide + "' -frametime 1e-9", "-frametime needs seconds from 0.001 to 60"},
        {kInstalled + "-track 1 -ride '" + kRide + "' -frametime 60.5", "-frametime needs seconds from 0.001 to 60"},
        {kInstalled + "-track 1 -ride '" + kRide + "' -frametime nan", "-frametime needs seconds from 0.001 to 60"},
        {kInstalled + "-track", "-track needs a value"},
        {"-track 1 -script", "-installation and -track are required"},
        {kInstalled + "-track 1 -script -fast", "unknown option -fast"},
    };
    for (const Case& rkCase : akCase)
    {
        // The error stream is merged in here, whereas the other tests drop it to compare the plain
        // result.
        const ChildRun kRun = RunRunner(rkCase.m_kArguments, true);
        EXPECT_EQ(kRun.m_iExitCode, 1) << rkCase.m_kArguments;
        EXPECT_NE(kRun.m_kOutput.find("race_runner: " + rkCase.m_kMessage), std::string::npos)
            << rkCase.m_kArguments << "\n" << kRun.m_kOutput;
        // A failed call must not print a result, not even a partial one ahead of its message.
        EXPECT_EQ(kRun.m_kOutput.find("state:"), std::string::npos) << rkCase.m_kArguments;
    }
}
