/*
 * Starts the game program headless on a scratch copy of the demo installation and judges the run
 * by its exit code and by what it wrote to game.log. One test holds each log line against a list
 * of known messages, another repeats the run for each sound renderer. The remaining test starts no
 * program: it registers the factories in its own process, loads the object files directly and
 * sends a ride through its text form and back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "bx/RegisterGameFactories.h"
#include "bx/race/RaceDataText.h"
#include "platform/arbor/mode/ObjectFile.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tools/DemoInstallation.h"
#include "tests/tools/GameRun.h"

namespace {

// Every line a clean headless start-up writes. A line that matches none of
// these is an error or warning of the start-up on the demo data (or a new
// line of the start-up, to be added here).
const std::vector<std::regex>& GetCleanStartLines()
{
    // The patterns are used with regex_match, so one has to cover the whole message; a message
    // that only begins like a known line counts as unexpected. Being static, the expressions are
    // compiled once, on the first call, and not again for each log line.
    static const std::vector<std::regex> s_kLines{
        std::regex("Starting System"),
        std::regex("ProfileConfig\\.xml: starting a new document"),
        std::regex("Edition=[12]"),
        std::regex("first start: no usable system configuration SystemConfig\\.xml, using the defaults"),
        std::regex("display [0-9]+x[0-9]+, [0-9]+ bits, [0-9]+ Hz, windowed, colour format [13] \\(headless: nothing is shown\\)"),
        std::regex("game server http://[0-9.]+:[0-9]+/bx07/server"),
        std::regex("got no versionhash "),
        std::regex("gui\\.xml holds [0-9]+ dialogs and HUDs"),
        std::regex("headless: running [0-9]+ frames of [0-9.]+ s"),
        std::regex("headless: ran [0-9]+ frames, application time [0-9.]+ s"),
        std::regex("System stopped with exit code 0"),
        // The sound renderer: started, or (on a machine without sound
        // output) the default device refused and sound off.
        std::regex("sound: renderer (none|SpatialMixer)"),
        std::regex("SpatialMixer::Init: Sound System successfully initialized"),
        std::regex("Bass: .*|Sound device has .*|(Minimum|Maximum) supported sample rate: .*|DirectSound Version: .*"),
        std::regex("SpatialMixer::Init: No available device driver \\(maybe device is in use\\)"),
        std::regex("sound: SpatialMixer did not start on device 1"),
        std::regex("sound: no sound \\(renderer \"SpatialMixer\", device 1\\)"),
    };
    return s_kLines;
}

TEST(DemoGameStart, TheGameStartsHeadlessOnTheDemoInstallationWithoutAnError)
{
    ScratchDirectory kScratch;
    CopyDemoInstallation(kScratch);

    // Both runs use the same scratch copy, so the second one starts with whatever files the first
    // left behind.
    for (const std::vector<std::string>& rkArguments :
         {std::vector<std::string>{"-edition", "1", "-language", "en", "-headless", "30"},
          std::vector<std::string>{"-edition", "2", "-language", "de", "-headless", "30"}})
    {
        SCOPED_TRACE(rkArguments[1] + " " + rkArguments[3]);
        ASSERT_EQ(RunGame(kScratch, rkArguments), 0);
        const std::vector<std::string> kLines = ReadLogMessages(kScratch / "game/game.log");
        ASSERT_FALSE(kLines.empty());
        // A log line is 14 digits, a bar, a channel that is empty or "sound", a bar and the
        // message. From "00000000000000||Starting System" group 2 takes "Starting System", which
        // is what the clean patterns describe.
        static const std::regex s_kStamp("[0-9]{14}\\|(sound)?\\|(.*)");
        for (const std::string& rkLine : kLines)
        {
            std::smatch kMatch;
            // A line without a stamp ends the test, since there would be no message to judge. An
            // unexpected message below only records a failure, so one run lists them all.
            ASSERT_TRUE(std::regex_match(rkLine, kMatch, s_kStamp)) << rkLine;
            const std::string kMessage = kMatch[2];
            bool bClean = false;
            for (const std::regex& rkClean : GetCleanStartLines())
                bClean = bClean || std::regex_match(kMessage, rkClean);
            EXPECT_TRUE(bClean) << "unexpected line in game.log: " << rkLine;
        }
        // 16 is the 14 digits and two bars of a line with an empty channel; on the sound channel
        // the message would begin at 21. The stamp check above has already shown that the line has
        // at least 16 characters, without which substr would throw.
        EXPECT_EQ(kLines.back().substr(16), "System stopped with exit code 0");
    }
}

TEST(DemoGameStart, AfterTheStartUpRegistrationTheGameLoadsItsScenesSoupsAndRides)
{
    // What the game program enters before its engine starts (ctest runs
    // each test in a process of its own, so nothing else entered them).
    RegisterGameFactories();
    for (const char* acPath : {"scene/bike", "scene/bikers", "scene/forest/scene", "scene/forest/scene_soup",
                               "scene/forest/scene_cam", "scene/veg"})
    {
        // A new stream for each path, so that the object count below belongs to this file alone.
        Wm3::Stream kStream;
        EXPECT_TRUE(Wm3::LoadObjectFile(GetInstalledFiles(), acPath, kStream)) << acPath << ": "
                                                                               << kStream.GetLastError();
        EXPECT_GT(kStream.GetObjectCount(), 0) << acPath;
    }
    Wm3::Pointer<RaceData> spkRide = new RaceData(new PlayerData(u"rider", 1, false), 1, RaceData::Training, 5, false);
    // One key event is entered so that the comparison at the end has something to lose: two empty
    // lists would be equal even if the text form dropped the events.
    spkRide->m_spkKeyEvents->Push(3, 0, true);
    Wm3::String kText;
    ASSERT_TRUE(EncodeRaceData(kText, spkRide));
    const Wm3::Pointer<RaceData> spkDecoded = DecodeRaceData(kText);
    // Decoding can come back empty-handed, so this has to stop the test before the pointer is
    // followed.
    ASSERT_TRUE(spkDecoded);
    EXPECT_TRUE(*spkDecoded->m_spkKeyEvents == *spkRide->m_spkKeyEvents);
}

}  // namespace

namespace {

// The game runs headless with each sound renderer the system configuration
// can choose (on the loopback device, which nothing renders here).
TEST(DemoGameStart, TheGameRunsWithEachSoundRenderer)
{
    ScratchDirectory kScratch;
    CopyDemoInstallation(kScratch);
    // The names are turned into std::string here because the configuration text and the searched
    // line are put together with +.
    for (const std::string kRenderer : {"none", "SpatialMixer", "PanningMixer"})
    {
        SCOPED_TRACE(kRenderer);
        kScratch.Write("game/SystemConfig.xml", "<systemconfig><attribute name=\"sound\" selected=\"" + kRenderer +
                                                    "\"/><attribute name=\"sounddevice\" selected=\"2\"/></systemconfig>");
        // Without this, lines of the previous renderer's run could satisfy the checks below. In
        // the first round there is no log yet, which remove accepts without throwing.
        std::filesystem::remove(kScratch / "game/game.log");
        ASSERT_EQ(RunGame(kScratch, {"-edition", "1", "-language", "en", "-headless", "30"}), 0);
        const std::vector<std::string> kLines = ReadLogMessages(kScratch / "game/game.log");
        // The text is searched for anywhere in the line because the stamp and the channel stand
        // before it.
        EXPECT_NE(std::find_if(kLines.begin(), kLines.end(),
                               [&](const std::string& rkLine) {
                                   return rkLine.find("sound: renderer " + kRenderer) != std::string::npos;
                               }),
                  kLines.end());
        ASSERT_FALSE(kLines.empty());
        EXPECT_EQ(kLines.back().substr(16), "System stopped with exit code 0");
    }
}

}  // namespace
