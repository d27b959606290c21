// The live race in the real game's window (run under xvfb-run with Mesa's
// software renderer), driven only by SDL key events from an input script: a
// training race on track 1 from the start line to the result pages, with a
// pause on the way. The screenshots stay in the build folder
// (tests/window/screenshots/live_race_*.png); the same script headless gives
// the same times.
#include "tests/window/Screenshot.h"

#include "bx/race/RegisterRaceFactories.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tools/DemoInstallation.h"
#include "tests/tools/GameRun.h"
#include "tests/tools/LiveRaceScript.h"
#include "tools/race_runner/RunnerTrack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kFrameTime = 0.05;
constexpr std::int64_t kStartFrame = 60;
constexpr std::int64_t kPauseFrom = 1200;
constexpr std::int64_t kPauseTo = 1240;

std::string ShotPath(const char* acName)
{
    return std::string(SCREENSHOT_DIR) + "/live_race_" + acName + ".png";
}

// The share of pixels that differ from the picture's top left pixel: 0 for
// a picture of one colour.
double ShareNotPlain(const Screenshot& rkShot)
{
    int iOther = 0;
    const std::uint8_t* pucFirst = rkShot.At(0, 0);
    for (int y = 0; y < rkShot.m_iHeight; ++y)
        for (int x = 0; x < rkShot.m_iWidth; ++x)
            iOther += std::equal(pucFirst, pucFirst + 3, rkShot.At(x, y)) ? 0 : 1;
    return static_cast<double>(iOther) / (rkShot.m_iWidth * rkShot.m_iHeight);
}

TEST(LiveRaceWindow, AScriptedTrainingRaceRunsFromTheStartLineToTheResultsInTheWindow)
{
    const char* acDisplay = std::getenv("DISPLAY");
    if (!acDisplay || acDisplay[0] == '\0')
        GTEST_SKIP() << "no display: run under xvfb-run";
    RegisterRaceFactories();
    std::string kError;
    std::unique_ptr<RunnerTrack> pkTrack = RunnerTrack::Load(GetInstalledDirectory().c_str(), false, "1", kError);
    ASSERT_TRUE(pkTrack) << kError;
    LiveRaceScript kScript = LiveRaceScript::Make(*pkTrack, kFrameTime, kStartFrame, kPauseFrom, kPauseTo);
    ASSERT_TRUE(kScript.Finished) << "the rider did not reach the finish";
    ASSERT_GT(kScript.FinishFrame, kPauseTo);
    const std::int64_t iFinish = kScript.FinishFrame;
    struct Shot
    {
        const char* name;
        std::int64_t frame;
    };
    const Shot kShots[] = {
        {"start", kStartFrame - 5},
        {"racing", kPauseFrom - 100},
        {"paused", kPauseFrom + 20},
        {"results", iFinish + 50},
        {"training_result", iFinish + 80},
    };
    for (const Shot& rkShot : kShots)
        kScript.Text += std::to_string(rkShot.frame) + " screenshot " + ShotPath(rkShot.name) + "\n";
    kScript.Text += std::to_string(iFinish + 60) + " press Return\n" + std::to_string(iFinish + 61) + " release Return\n";
    const std::string kFrames = std::to_string(iFinish + 90);

    for (const bool bWindow : {true, false})
    {
        SCOPED_TRACE(bWindow ? "window" : "headless");
        ScratchDirectory kScratch;
        CopyDemoInstallation(kScratch);
        kScratch.Write("game/SystemConfig.xml", "<systemconfig><attribute name=\"resolution\" selected=\"640 x 480\"/>"
                                                "<attribute name=\"colordepth\" selected=\"32\"/></systemconfig>");
        const std::string kScriptFile = kScratch.Write("ride.txt", kScript.Text);
        std::vector<std::string> kArguments{"-edition", "1", "-language", "en", "-initialmode", "racemode",
                                            "-frametime", LiveRaceScript::FrameTimeOption(kFrameTime), "-inputscript", kScriptFile};
        kArguments.insert(kArguments.end(), {bWindow ? "-frames" : "-headless", kFrames});
        ASSERT_EQ(RunGame(kScratch, kArguments, GAME_PROGRAM, bWindow), 0);
        const std::vector<std::string> kLines = ReadLogMessages(kScratch / "game/game.log");
        // The times the race core measured, on the results as in the log.
        EXPECT_EQ(LoggedCheckpoints(kLines), kScript.Checkpoints);
        EXPECT_TRUE(Logged(kLines, "result: winner player " + std::to_string(kScript.Checkpoints.back()) + " ms"));
    }
    for (const Shot& rkShot : kShots)
    {
        const Screenshot kShot = Screenshot::Read(ShotPath(rkShot.name));
        ASSERT_FALSE(kShot.IsEmpty()) << rkShot.name;
        EXPECT_EQ(kShot.m_iWidth, 640) << rkShot.name;
        EXPECT_GT(ShareNotPlain(kShot), 0.2) << rkShot.name << " shows next to nothing";
    }
    // The pause dialog covers part of the frozen race.
    const ScreenshotDifference kPause =
        Compare(Screenshot::Read(ShotPath("paused")), Screenshot::Read(ShotPath("racing")));
    EXPECT_GT(kPause.m_dShareOff, 0.02);
}

}  // namespace
