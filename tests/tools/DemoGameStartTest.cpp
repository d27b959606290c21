#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "bx/RegisterGameFactories.h"
#include "base/random/ScrambleBuffer.h"
#include "bx/race/RaceDataText.h"
#include "platform/arbor/mode/ObjectFile.h"
#include "platform/os/ChildProcess.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tools/DemoInstallation.h"

namespace {

// Runs the game (or a program like it) in a copy of the demo installation;
// its exit code, or 1000 + the signal that ended it.
int RunGame(const ScratchDirectory& rkScratch, const std::vector<std::string>& rkArguments,
            const char* acProgram = GAME_PROGRAM)
{
    const std::string kGame = rkScratch / "game";
    std::vector<std::string> kArgv{acProgram, "-wdir", kGame};
    kArgv.insert(kArgv.end(), rkArguments.begin(), rkArguments.end());
    Os::ChildProcess kChild;
    // OpenAL's file output without a file: the default sound output fails
    // at once, as on a machine without sound, whatever this machine has.
    if (kChild.Start(acProgram, kArgv, {"XDG_RUNTIME_DIR=" + (rkScratch / "run"), "DISPLAY=", "WAYLAND_DISPLAY=",
                                         "ALSOFT_DRIVERS=wave"}, {}) != 0)
        return -1;
    const Os::ChildStatus kStatus = kChild.Wait();
    return kStatus.State == Os::ChildStatus::Exited ? kStatus.Value : 1000 + kStatus.Value;
}

// The messages of game.log (UTF-16 with ASCII content), without stamps.
std::vector<std::string> ReadLogMessages(const std::string& rkPath)
{
    const std::vector<unsigned char> kBytes = ReadStoredFile(rkPath);
    std::string kText;
    for (size_t i = 0; i + 1 < kBytes.size(); i += 2)
    {
        const unsigned uiUnit = kBytes[i] | kBytes[i + 1] << 8;
        if (uiUnit != 0xFEFF && uiUnit != '\r')
            kText += uiUnit < 128 ? static_cast<char>(uiUnit) : '?';
    }
    std::vector<std::string> kLines;
    size_t uiStart = 0;
    for (size_t uiEnd; (uiEnd = kText.find('\n', uiStart)) != std::string::npos; uiStart = uiEnd + 1)
        kLines.push_back(kText.substr(uiStart, uiEnd - uiStart));
    return kLines;
}

// Every line a clean headless start-up writes. A line that matches none of
// these is an error or warning of the start-up on the demo data (or a new
// line of the start-up, to be added here).
const std::vector<std::regex>& GetCleanStartLines()
{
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
    std::filesystem::copy(GetInstalledDirectory(), kScratch / "game", std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(kScratch / "run");
    std::filesystem::permissions(kScratch / "run", std::filesystem::perms::owner_all);

    for (const std::vector<std::string>& rkArguments :
         {std::vector<std::string>{"-edition", "1", "-language", "en", "-headless", "30"},
          std::vector<std::string>{"-edition", "2", "-language", "de", "-headless", "30"}})
    {
        SCOPED_TRACE(rkArguments[1] + " " + rkArguments[3]);
        ASSERT_EQ(RunGame(kScratch, rkArguments), 0);
        const std::vector<std::string> kLines = ReadLogMessages(kScratch / "game/game.log");
        ASSERT_FALSE(kLines.empty());
        static const std::regex s_kStamp("[0-9]{14}\\|(sound)?\\|(.*)");
        for (const std::string& rkLine : kLines)
        {
            std::smatch kMatch;
            ASSERT_TRUE(std::regex_match(rkLine, kMatch, s_kStamp)) << rkLine;
            const std::string kMessage = kMatch[2];
            bool bClean = false;
            for (const std::regex& rkClean : GetCleanStartLines())
                bClean = bClean || std::regex_match(kMessage, rkClean);
            EXPECT_TRUE(bClean) << "unexpected line in game.log: " << rkLine;
        }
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
        Wm3::Stream kStream;
        EXPECT_TRUE(Wm3::LoadObjectFile(GetInstalledFiles(), acPath, kStream)) << acPath << ": "
                                                                               << kStream.GetLastError();
        EXPECT_GT(kStream.GetObjectCount(), 0) << acPath;
    }
    Wm3::Pointer<RaceData> spkRide = new RaceData(new PlayerData(u"rider", 1, false), 1, RaceData::Training, 5, false);
    spkRide->m_spkKeyEvents->Push(3, 0, true);
    Wm3::String kText;
    ASSERT_TRUE(EncodeRaceData(kText, spkRide));
    const Wm3::Pointer<RaceData> spkDecoded = DecodeRaceData(kText);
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
    std::filesystem::copy(GetInstalledDirectory(), kScratch / "game", std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(kScratch / "run");
    std::filesystem::permissions(kScratch / "run", std::filesystem::perms::owner_all);
    for (const std::string kRenderer : {"none", "SpatialMixer", "PanningMixer"})
    {
        SCOPED_TRACE(kRenderer);
        kScratch.Write("game/SystemConfig.xml", "<systemconfig><attribute name=\"sound\" selected=\"" + kRenderer +
                                                    "\"/><attribute name=\"sounddevice\" selected=\"2\"/></systemconfig>");
        std::filesystem::remove(kScratch / "game/game.log");
        ASSERT_EQ(RunGame(kScratch, {"-edition", "1", "-language", "en", "-headless", "30"}), 0);
        const std::vector<std::string> kLines = ReadLogMessages(kScratch / "game/game.log");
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

namespace {

// A copy of the demo installation to run the game in.
void CopyInstallation(const ScratchDirectory& rkScratch)
{
    std::filesystem::copy(GetInstalledDirectory(), rkScratch / "game", std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(rkScratch / "run");
    std::filesystem::permissions(rkScratch / "run", std::filesystem::perms::owner_all);
}

bool Logged(const std::vector<std::string>& rkLines, const std::string& rkText)
{
    return std::any_of(rkLines.begin(), rkLines.end(),
                       [&](const std::string& rkLine) { return rkLine.find(rkText) != std::string::npos; });
}

// The validation mode as the game program starts it: the track loads in the
// race's loading state, then the mode asks the game server for rides (none
// runs here, so the request fails and is retried).
TEST(DemoGameStart, TheValidationModeLoadsItsTrackInTheRacesLoadingState)
{
    ScratchDirectory kScratch;
    CopyInstallation(kScratch);
    ASSERT_EQ(RunGame(kScratch, {"-edition", "1", "-language", "en", "-headless", "90", "-developer", "1",
                                 "-initialmode", "validationmode", "-trackid", "1"}),
              0);
    const std::vector<std::string> kLines = ReadLogMessages(kScratch / "game/game.log");
    EXPECT_TRUE(Logged(kLines, "validation mode on track 1, tournament -1"));
    EXPECT_TRUE(Logged(kLines, "track 1 (forest) loaded"));
    // With the track-area map the live race has, so verdicts match its rides.
    EXPECT_FALSE(Logged(kLines, "has no track-area map"));
    EXPECT_EQ(kLines.back().substr(16), "System stopped with exit code 0");
}

// A race replayed in frames of 1.5 s: three of them stop the race with its
// dialog; with the developer switch frames are cut to 0.5 s and the race
// runs on.
TEST(DemoGameStart, ThreeSlowFramesStopARaceUnlessTheDeveloperSwitchCutsThem)
{
    ScratchDirectory kScratch;
    CopyInstallation(kScratch);
    for (const bool bDeveloper : {false, true})
    {
        SCOPED_TRACE(bDeveloper ? "developer" : "no developer");
        std::filesystem::remove(kScratch / "game/game.log");
        std::vector<std::string> kArguments{"-edition", "1",  "-language", "en",
                                            "-headless", "90", "-frametime", "1.5"};
        if (bDeveloper)
            kArguments.insert(kArguments.end(), {"-developer", "1"});
        ASSERT_EQ(RunGame(kScratch, kArguments, RACE_REPLAY_PROGRAM), 0);
        const std::vector<std::string> kLines = ReadLogMessages(kScratch / "game/game.log");
        EXPECT_TRUE(Logged(kLines, "track 1 (forest) loaded"));
        EXPECT_EQ(Logged(kLines, "3 frames in a row took over 1.0 s: the race stops"), !bDeveloper);
        EXPECT_FALSE(Logged(kLines, "no dialog race_badperformance"));
        EXPECT_EQ(kLines.back().substr(16), "System stopped with exit code 0");
    }
}

// A track whose scene lacks the centre line the race looks up by name: the
// race does not start, the log names what is missing, the game runs on.
TEST(DemoGameStart, ATrackSceneWithoutItsCentreLineIsRefusedByNameAndTheGameRunsOn)
{
    RegisterGameFactories();
    ScratchDirectory kScratch;
    CopyInstallation(kScratch);
    Wm3::Stream kScene;
    ASSERT_TRUE(LoadDemoObjects("scene/forest/scene", kScene));
    bool bRenamed = false;
    for (int i = 0; i < kScene.GetObjectCount(); ++i)
    {
        if (kScene.GetObjectAt(i)->GetName() == "trackCurveShape")
        {
            kScene.GetObjectAt(i)->SetName("renamedCurve");
            bRenamed = true;
        }
    }
    ASSERT_TRUE(bRenamed);
    Wm3::TArray<unsigned char> kBytes;
    ASSERT_TRUE(kScene.Save(kBytes));
    const std::string kPath = static_cast<const char*>(Wm3::GetObjectFileName("scene/forest/scene"));
    std::vector<unsigned char> kStored(kBytes.GetArray(), kBytes.GetArray() + kBytes.GetQuantity());
    ScrambleBuffer(kPath.c_str(), kStored.data(), static_cast<int>(kStored.size()));
    kScratch.Write("game/" + kPath, kStored);

    ASSERT_EQ(RunGame(kScratch, {"-edition", "1", "-language", "en", "-headless", "120", "-developer", "1",
                                 "-initialmode", "validationmode", "-trackid", "1"}),
              0);
    const std::vector<std::string> kLines = ReadLogMessages(kScratch / "game/game.log");
    EXPECT_TRUE(Logged(kLines, "trackcurve missing (trackCurveShape)"));
    EXPECT_TRUE(Logged(kLines, "the race on track 1 (forest) does not start: its scene is incomplete"));
    EXPECT_FALSE(Logged(kLines, "track 1 (forest) loaded"));
    EXPECT_EQ(kLines.back().substr(16), "System stopped with exit code 0");
}

}  // namespace
