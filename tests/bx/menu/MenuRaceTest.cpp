// The way from the menus into a race, in the real game's window, driven only
// by SDL key events from an input script at a fixed frame time: the
// accelerate key rebound to W on the key page, a training race on track 1
// started from the track selection and ridden with W to the finish.
#include "bx/race/RegisterRaceFactories.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tools/GameRun.h"
#include "tests/tools/LiveRaceScript.h"
#include "tools/race_runner/RunnerTrack.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr double kFrameTime = 0.05;

// Key presses, each released a frame later, at the frames given.
std::string Presses(const std::vector<std::pair<int, const char*>>& rkKeys)
{
    std::string kText;
    for (const auto& rkKey : rkKeys)
        kText += std::to_string(rkKey.first) + " press " + rkKey.second + "\n" + std::to_string(rkKey.first + 1) +
                 " release " + rkKey.second + "\n";
    return kText;
}

}  // namespace

TEST(MenuRace, ATrainingRaceFromTheTrackSelectionIsRiddenWithTheReboundKey)
{
    const char* acDisplay = std::getenv("DISPLAY");
    if (!acDisplay || acDisplay[0] == '\0')
        GTEST_SKIP() << "no display: run under xvfb-run";
    // Main menu (focus on "play"): options, the key page, "accelerate"
    // (the third button) captured with W held for a few frames, back to the
    // options and back (which saves), play, training, the first track, race.
    std::string kScript = Presses({{60, "Down"}, {70, "Return"}, {80, "Down"}, {85, "Down"}, {90, "Down"},
                                   {100, "Return"}, {110, "Down"}, {115, "Down"}, {125, "Return"}});
    kScript += "140 press W\n145 release W\n";
    kScript += Presses({{155, "Up"}, {160, "Up"}, {165, "Up"}, {175, "Return"}, {185, "Up"}, {195, "Return"},
                        {205, "Return"}, {215, "Return"}, {225, "Up"}, {230, "Up"}, {235, "Up"}, {240, "Up"},
                        {250, "Return"}, {260, "Down"}, {265, "Down"}, {270, "Down"}, {275, "Down"},
                        {285, "Return"}});
    // The race waits for the accelerate key: the ride made beforehand with
    // the arrow keys, its "Up" now W.
    constexpr std::int64_t kRaceStart = 485;
    RegisterRaceFactories();
    std::string kError;
    std::unique_ptr<RunnerTrack> pkTrack = RunnerTrack::Load(DEMO_INSTALLED, false, "1", kError);
    ASSERT_TRUE(pkTrack) << kError;
    const LiveRaceScript kRide = LiveRaceScript::Make(*pkTrack, kFrameTime, kRaceStart);
    ASSERT_TRUE(kRide.Finished);
    kScript += std::regex_replace(kRide.Text, std::regex(" Up\n"), " W\n");

    ScratchDirectory kScratch;
    CopyDemoInstallation(kScratch);
    kScratch.Write("game/SystemConfig.xml", "<systemconfig><attribute name=\"resolution\" selected=\"800 x 600\"/>"
                                            "<attribute name=\"colordepth\" selected=\"32\"/></systemconfig>");
    const std::string kScriptFile = kScratch.Write("menu_race.txt", kScript);
    ASSERT_EQ(0, RunGame(kScratch,
                         {"-edition", "1", "-language", "en", "-initialmode", "menumode", "-frametime",
                          LiveRaceScript::FrameTimeOption(kFrameTime), "-inputscript", kScriptFile, "-frames",
                          std::to_string(kRide.FinishFrame + 60)},
                         GAME_PROGRAM, true));
    const std::vector<std::string> kLines = ReadLogMessages(kScratch / "game/game.log");
    EXPECT_EQ(kRide.Checkpoints, LoggedCheckpoints(kLines));
    bool bWon = false;
    for (const std::string& rkLine : kLines)
        bWon = bWon || rkLine.find("result: winner player " + std::to_string(kRide.Time) + " ms") != std::string::npos;
    EXPECT_TRUE(bWon) << "no finish at " << kRide.Time << " ms";

    // The new binding was saved with the options' "back".
    TiXmlDocument kProfiles;
    ASSERT_TRUE(kProfiles.LoadFile((kScratch / "game/ProfileConfig.xml").c_str()));
    const TiXmlElement* pkKeys = kProfiles.RootElement()->FirstChildElement("profile")->FirstChildElement("keyboard");
    ASSERT_NE(nullptr, pkKeys);
    EXPECT_STREQ("26", pkKeys->Attribute("accel"));
}
