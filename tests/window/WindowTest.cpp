// The real programs in a window (run under xvfb-run with Mesa's software
// renderer): screenshots compared with the references in references/, and
// input sent through SDL's event queue.
//
// A screenshot matches its reference when the mean absolute difference over
// the colour channels is at most 2 (of 255) and at most 1% of the pixels
// have a channel more than 24 apart. With WINDOW_REFERENCES_UPDATE=1 in the
// environment the tests write the references instead (look at them before
// committing). Every screenshot taken is kept in the build folder
// (tests/window/screenshots/).
#include "tests/window/Screenshot.h"

#include "base/log/Log.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/app/WindowDriver.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/event/MouseEvent.h"
#include "platform/os/ChildProcess.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/OnlineRider.h"
#include "tests/support/RiderAccount.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tools/ValidationRides.h"
#include "tools/race_runner/RunnerTrack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

const double kBackground[3] = {0.31f * 255.0f, 0.38f * 255.0f, 0.22f * 255.0f};

bool HasDisplay()
{
    const char* acDisplay = std::getenv("DISPLAY");
    return acDisplay && acDisplay[0] != '\0';
}

// A copy of the demo installation with a 640 x 480 display, and the game's
// programs run in it.
class WindowRun
{
public:
    WindowRun()
    {
        std::filesystem::copy(DEMO_INSTALLED, Installation(), std::filesystem::copy_options::recursive);
        std::ofstream(Installation() + "/SystemConfig.xml")
            << "<systemconfig><attribute name=\"resolution\" selected=\"640 x 480\"/>"
               "<attribute name=\"colordepth\" selected=\"32\"/></systemconfig>";
        std::filesystem::create_directory(m_kScratch / "run");
        std::filesystem::permissions(m_kScratch / "run", std::filesystem::perms::owner_all);
    }

    std::string Installation() const { return m_kScratch / "game"; }

    // Runs the program with its arguments; its exit code.
    int Run(const std::string& rkProgram, std::vector<std::string> kArguments) const
    {
        kArguments.insert(kArguments.begin(), rkProgram);
        Os::ChildProcess kChild;
        const char* acDisplay = std::getenv("DISPLAY");
        if (kChild.Start(rkProgram, kArguments,
                         {"XDG_RUNTIME_DIR=" + (m_kScratch / "run"), std::string("DISPLAY=") + (acDisplay ? acDisplay : "")},
                         {}) != 0)
            return -1;
        const Os::ChildStatus kStatus = kChild.Wait();
        return kStatus.State == Os::ChildStatus::Exited ? kStatus.Value : 1000 + kStatus.Value;
    }

    // The game (or a program like it) at frame iFrame of 0.05 s each; the
    // screenshot kept as <name>.png in the build folder.
    Screenshot GameShot(const std::string& rkProgram, const std::string& rkName, int iFrame,
                        const std::vector<std::string>& rkMore = {}) const
    {
        const std::string kPath = std::string(SCREENSHOT_DIR) + "/" + rkName + ".png";
        std::vector<std::string> kArguments{"-wdir", Installation(), "-edition", "1", "-language", "en",
                                            "-frames", std::to_string(iFrame), "-frametime", "0.05",
                                            "-screenshot", kPath};
        kArguments.insert(kArguments.end(), rkMore.begin(), rkMore.end());
        EXPECT_EQ(Run(rkProgram, kArguments), 0) << rkName;
        return Screenshot::Read(kPath);
    }

    // Starts the program with its arguments without waiting for it.
    bool Start(Os::ChildProcess& rkChild, const std::string& rkProgram, std::vector<std::string> kArguments) const
    {
        kArguments.insert(kArguments.begin(), rkProgram);
        const char* acDisplay = std::getenv("DISPLAY");
        return rkChild.Start(rkProgram, kArguments,
                             {"XDG_RUNTIME_DIR=" + (m_kScratch / "run"),
                              std::string("DISPLAY=") + (acDisplay ? acDisplay : "")},
                             {}) == 0;
    }

    // game.log's text (UTF-16 with ASCII content).
    std::string Log() const
    {
        std::ifstream kFile(Installation() + "/game.log", std::ios::binary);
        const std::string kBytes((std::istreambuf_iterator<char>(kFile)), std::istreambuf_iterator<char>());
        std::string kText;
        for (size_t i = 0; i + 1 < kBytes.size(); i += 2)
            kText += kBytes[i + 1] == 0 ? kBytes[i] : '?';
        return kText;
    }

private:
    ScratchDirectory m_kScratch;
};

// The screenshot against references/<name>.png (see the top of the file).
void ExpectLikeReference(const std::string& rkName)
{
    const std::string kActual = std::string(SCREENSHOT_DIR) + "/" + rkName + ".png";
    const std::string kReference = std::string(REFERENCE_DIR) + "/" + rkName + ".png";
    const char* acUpdate = std::getenv("WINDOW_REFERENCES_UPDATE");
    if (acUpdate && std::string(acUpdate) == "1")
    {
        std::filesystem::copy_file(kActual, kReference, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    const ScreenshotDifference kDifference = Compare(Screenshot::Read(kActual), Screenshot::Read(kReference));
    ASSERT_TRUE(kDifference.m_bSameSize) << rkName << ": no reference of the screenshot's size at " << kReference;
    EXPECT_LE(kDifference.m_dMean, 2.0) << rkName << ", see " << kActual;
    EXPECT_LE(kDifference.m_dShareOff, 0.01) << rkName << ", see " << kActual;
}

// Keeps every event the engine hands over.
class RecordingApplication : public Wm3::ArkApplication
{
public:
    void HandleEvent(const Wm3::Event& rkEvent) override
    {
        if (rkEvent.IsDerived(Wm3::KeyEvent::TYPE))
        {
            const auto& rkKey = static_cast<const Wm3::KeyEvent&>(rkEvent);
            m_kKeys.push_back({rkKey.GetDevice(), rkKey.GetKeyCode(), rkKey.GetCharacter(), rkKey.IsReleased()});
        }
        else if (rkEvent.IsDerived(Wm3::MouseEvent::TYPE))
        {
            const auto& rkMouse = static_cast<const Wm3::MouseEvent&>(rkEvent);
            m_kMouse.emplace_back(rkMouse.GetX(), rkMouse.GetY());
        }
    }
    void NotifyShutdown(int) override {}

    struct Key
    {
        int m_iDevice;
        int m_iCode;
        char16_t m_cCharacter;
        bool m_bReleased;
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> m_kKeys;
    // Mouse positions in order (the X server may add its own motion).
    std::vector<std::pair<int, int>> m_kMouse;
};

void PushKey(SDL_Scancode eScancode, SDL_Keycode iSymbol, bool bDown, Uint16 uiModifiers = 0)
{
    SDL_Event kEvent{};
    kEvent.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    kEvent.key.keysym.scancode = eScancode;
    kEvent.key.keysym.sym = iSymbol;
    kEvent.key.keysym.mod = uiModifiers;
    ASSERT_EQ(SDL_PushEvent(&kEvent), 1);
}

}  // namespace

class Window : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        std::filesystem::create_directories(SCREENSHOT_DIR);
    }
};

TEST_F(Window, TheSplashFadesItsPicturesInAsTheCurveSays)
{
    WindowRun kRun;
    // Frame 2 loads the first picture at alpha 0; the fade counts from frame
    // 4 on, 0.05 s a frame: frame 10 is 0.35 s in (alpha 0.5), frame 23 is
    // 1.0 s (alpha 1).
    const Screenshot kHidden = kRun.GameShot(GAME_PROGRAM, "splash_frame2", 2);
    const Screenshot kHalf = kRun.GameShot(GAME_PROGRAM, "splash_half", 10);
    const Screenshot kFull = kRun.GameShot(GAME_PROGRAM, "splash_full", 23);
    ASSERT_FALSE(kFull.IsEmpty());
    EXPECT_EQ(kFull.m_iWidth, 640);
    EXPECT_LT(MeanDifferenceFromBlend(kHidden, kFull, 0.0, kBackground), 1.0);
    EXPECT_LT(MeanDifferenceFromBlend(kHalf, kFull, 0.5, kBackground), 1.5);
    EXPECT_GT(MeanDifferenceFromBlend(kFull, kFull, 0.0, kBackground), 30.0) << "the picture is shown";
    ExpectLikeReference("splash_half");
    ExpectLikeReference("splash_full");
    // At 3 s of fading (frame 63) the next picture is due: frame 64 loads
    // it, its fade counts from frame 66 on; 2.65 s in is frame 118.
    const Screenshot kSecond = kRun.GameShot(GAME_PROGRAM, "splash_second_full", 23 + 61);
    EXPECT_GT(Compare(kSecond, kFull).m_dMean, 5.0) << "another picture";
    ExpectLikeReference("splash_second_full");
    const Screenshot kFading = kRun.GameShot(GAME_PROGRAM, "splash_second_fading_out", 118);
    EXPECT_LT(MeanDifferenceFromBlend(kFading, kSecond, 0.5, kBackground), 1.5);
}

TEST_F(Window, TheLoadingScreenShowsItsPictureAndEmblem)
{
    WindowRun kRun;
    // Application time 3.05 s: emblem frame 3.
    const Screenshot kShot = kRun.GameShot(LOADING_SCREEN_PROGRAM, "loading_screen", 61);
    ASSERT_FALSE(kShot.IsEmpty());
    // The emblem's yellow wedge lies in the lower middle, round (0.47, 0.86).
    int iYellow = 0;
    for (int iY = static_cast<int>(0.80 * kShot.m_iHeight); iY < static_cast<int>(0.92 * kShot.m_iHeight); ++iY)
    {
        for (int iX = static_cast<int>(0.42 * kShot.m_iWidth); iX < static_cast<int>(0.52 * kShot.m_iWidth); ++iX)
        {
            const std::uint8_t* pucPixel = kShot.At(iX, iY);
            iYellow += pucPixel[0] > 230 && pucPixel[1] > 180 && pucPixel[1] < 225 && pucPixel[2] < 80 ? 1 : 0;
        }
    }
    EXPECT_GT(iYellow, 4);
    ExpectLikeReference("loading_screen");
}

TEST_F(Window, TheShaderTestShowsTheRiderAndLogsTheFrameRate)
{
    WindowRun kRun;
    const Screenshot kShot = kRun.GameShot(GAME_PROGRAM, "shader_test", 30, {"-initialmode", "shadertestmode"});
    ASSERT_FALSE(kShot.IsEmpty());
    EXPECT_NE(kRun.Log().find("fps: "), std::string::npos);
    // The background colour of the shader test round the rider.
    const std::uint8_t* pucCorner = kShot.At(2, 2);
    EXPECT_NEAR(pucCorner[0], 0.3 * 255, 2);
    EXPECT_NEAR(pucCorner[2], 0.5 * 255, 2);
    ExpectLikeReference("shader_test");
}

TEST_F(Window, TheFollowCameraShowsTheBikeFromBehind)
{
    WindowRun kRun;
    const std::string kPath = std::string(SCREENSHOT_DIR) + "/follow_camera.png";
    ASSERT_EQ(kRun.Run(TRACK_VIEW_PROGRAM, {kRun.Installation(), "--camera", "follow", "--size", "640x360",
                                            "--frames", "300", "--frametime", "0.02", "--screenshot", kPath}),
              0);
    const Screenshot kShot = Screenshot::Read(kPath);
    ASSERT_FALSE(kShot.IsEmpty());
    // The rider (dark blue) stands in the middle of the picture.
    int iRider = 0;
    for (int iY = kShot.m_iHeight / 3; iY < 2 * kShot.m_iHeight / 3; ++iY)
    {
        for (int iX = 2 * kShot.m_iWidth / 5; iX < 3 * kShot.m_iWidth / 5; ++iX)
        {
            const std::uint8_t* pucPixel = kShot.At(iX, iY);
            iRider += pucPixel[2] > 2 * pucPixel[0] + 30 && pucPixel[2] > pucPixel[1] + 30 ? 1 : 0;
        }
    }
    EXPECT_GT(iRider, 200);
    ExpectLikeReference("follow_camera");
}

// Each demo track's race loaded by the race's loading state and replayed: the
// rider seen from behind by the follow camera, the ghost ahead of it drawn
// faded (near the followed bike a ghost fades out).
TEST_F(Window, EachDemoTrackIsRacedInItsSceneWithTheBikeTheRiderAndAFadedGhost)
{
    for (const char* acTrack : {"1", "2", "3"})
    {
        SCOPED_TRACE(acTrack);
        WindowRun kRun;
        const std::string kName = std::string("race_start_track") + acTrack;
        const Screenshot kShot = kRun.GameShot(RACE_REPLAY_PROGRAM, kName, 70, {"-trackid", acTrack});
        ASSERT_FALSE(kShot.IsEmpty());
        EXPECT_NE(kRun.Log().find(std::string("track ") + acTrack + " ("), std::string::npos) << kRun.Log();
        // The rider (dark blue) in the middle of the lower half; the ghost
        // ahead of it, the demo's female rider (opaque 204, 51, 115), blended
        // with the road beside it.
        int iRider = 0;
        int iGhost = 0;
        double dAlphaSum = 0.0;
        for (int iY = kShot.m_iHeight / 3; iY < 3 * kShot.m_iHeight / 4; ++iY)
        {
            for (int iX = 2 * kShot.m_iWidth / 5; iX < 3 * kShot.m_iWidth / 5; ++iX)
            {
                const std::uint8_t* pucPixel = kShot.At(iX, iY);
                iRider += pucPixel[2] > 2 * pucPixel[0] + 30 && pucPixel[2] > pucPixel[1] + 30 ? 1 : 0;
                if (pucPixel[0] > pucPixel[1] + 40 && pucPixel[2] > pucPixel[1] + 10)
                {
                    const std::uint8_t* pucRoad = kShot.At(iX - 40, iY);
                    ++iGhost;
                    dAlphaSum += (pucPixel[0] - pucRoad[0]) / (204.0 - pucRoad[0]);
                }
            }
        }
        EXPECT_GT(iRider, 300);
        ASSERT_GT(iGhost, 5);
        // Half faded: about 0.7 x (distance - 1) / 4 this close behind it.
        EXPECT_GT(dAlphaSum / iGhost, 0.2);
        EXPECT_LT(dAlphaSum / iGhost, 0.6);
        ExpectLikeReference(kName);
    }
}

// A demo track's race scene from one fixed camera at every effects level:
// each level adds to level 0's fog and plain track, level 2 the most
// (both vegetation grids at their densest, the most eco instances and
// dust), level 3 the least (the near grid only, the fewest instances, no
// dust).
TEST_F(Window, EachEffectsLevelAddsItsSceneryToTheSameView)
{
    WindowRun kRun;
    Screenshot akShots[4];
    for (int iLevel = 0; iLevel < 4; ++iLevel)
    {
        const std::string kName = "scenery_level" + std::to_string(iLevel);
        const std::string kPath = std::string(SCREENSHOT_DIR) + "/" + kName + ".png";
        ASSERT_EQ(kRun.Run(SCENERY_VIEW_PROGRAM, {kRun.Installation(), "--effects", std::to_string(iLevel), "--size",
                                                  "640x360", "--frames", "90", "--screenshot", kPath}),
                  0);
        akShots[iLevel] = Screenshot::Read(kPath);
        ASSERT_FALSE(akShots[iLevel].IsEmpty());
        ExpectLikeReference(kName);
    }
    double adChanged[4] = {};
    for (int iLevel = 1; iLevel < 4; ++iLevel)
        adChanged[iLevel] = Compare(akShots[iLevel], akShots[0]).m_dShareOff;
    EXPECT_GT(adChanged[3], 0.02);
    EXPECT_GT(adChanged[1], adChanged[3]);
    EXPECT_GT(adChanged[2], adChanged[1]);
}

// The game in its window with each sound renderer the system configuration
// can choose, on the audio library's loopback device.
TEST_F(Window, TheGameRunsInItsWindowWithEachSoundRenderer)
{
    for (const std::string kRenderer : {"none", "SpatialMixer", "PanningMixer"})
    {
        SCOPED_TRACE(kRenderer);
        WindowRun kRun;
        std::ofstream(kRun.Installation() + "/SystemConfig.xml")
            << "<systemconfig><attribute name=\"resolution\" selected=\"640 x 480\"/>"
               "<attribute name=\"sound\" selected=\"" + kRenderer + "\"/>"
               "<attribute name=\"sounddevice\" selected=\"2\"/></systemconfig>";
        EXPECT_EQ(kRun.Run(GAME_PROGRAM, {"-wdir", kRun.Installation(), "-edition", "1", "-language", "en",
                                          "-frames", "20", "-frametime", "0.05"}),
                  0);
        const std::string kLog = kRun.Log();
        EXPECT_NE(kLog.find("sound: renderer " + kRenderer), std::string::npos) << kLog;
        EXPECT_NE(kLog.find("in a window"), std::string::npos) << kLog;
        EXPECT_NE(kLog.find("System stopped with exit code 0"), std::string::npos) << kLog;
    }
}

TEST_F(Window, EscapePressedOnTheXServerSkipsTheSplashOfTheRealGame)
{
    WindowRun kRun;
    Os::ChildProcess kGame;
    ASSERT_TRUE(kRun.Start(kGame, GAME_PROGRAM,
                           {"-wdir", kRun.Installation(), "-edition", "1", "-language", "en", "-frames", "400"}));
    // Once the main loop runs (the splash shows its first picture for 3 s),
    // a real key press through the X server's test extension.
    for (int i = 0; i < 200 && kRun.Log().find("window: running") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(kRun.Log().find("window: running"), std::string::npos);
    EXPECT_EQ(kRun.Run("/usr/bin/xdotool", {"key", "Escape"}), 0);
    const Os::ChildStatus kStatus = kGame.Wait();
    EXPECT_EQ(kStatus.State, Os::ChildStatus::Exited);
    EXPECT_EQ(kStatus.Value, 0);
    EXPECT_NE(kRun.Log().find("splash ended by key 16"), std::string::npos) << kRun.Log();
}

TEST_F(Window, KeysAndMouseSentThroughSdlReachTheApplicationAsEngineCodes)
{
    ScratchDirectory kScratch;
    Wm3::WindowDriver::Options kOptions;
    kOptions.Frames = 1;
    kOptions.FrameTime = 0.02;
    Wm3::WindowDriver kDriver(kOptions);
    ASSERT_TRUE(kDriver.Initialise());
    Wm3::ArkSystem kSystem(kScratch.GetPath().c_str(), nullptr);
    kSystem.SetWindowDriver(&kDriver);
    RecordingApplication kApplication;
    kSystem.SetApplication(&kApplication);
    Wm3::DisplayMode kMode;
    kMode.Width = 320;
    kMode.Height = 240;
    ASSERT_TRUE(kSystem.CreateDisplay(kMode, Wm3::BufferParams()));
    EXPECT_EQ(kSystem.GetScreenWidth(), 320);

    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false);
    PushKey(SDL_SCANCODE_A, SDLK_a, true, KMOD_LSHIFT);
    PushKey(SDL_SCANCODE_LEFT, SDLK_LEFT, true);
    PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, true);
    PushKey(SDL_SCANCODE_F13, SDLK_F13, true);  // no engine code: dropped
    SDL_Event kEvent{};
    kEvent.type = SDL_MOUSEBUTTONDOWN;
    kEvent.button.button = SDL_BUTTON_RIGHT;
    ASSERT_EQ(SDL_PushEvent(&kEvent), 1);
    kEvent = SDL_Event{};
    kEvent.type = SDL_MOUSEMOTION;
    kEvent.motion.x = 17;
    kEvent.motion.y = 33;
    ASSERT_EQ(SDL_PushEvent(&kEvent), 1);
    kDriver.Run(kSystem);

    using Key = RecordingApplication::Key;
    const std::vector<Key> kExpected{{0, Wm3::KEY_ESCAPE, 0, false}, {0, 16, 0, true}, {0, Wm3::KEY_A, u'A', false},
                                     {0, Wm3::KEY_LEFT, 0, false},  {0, Wm3::KEY_SPACE, u' ', false},
                                     {1, Wm3::KEY_MOUSE_RIGHT, 0, false}};
    EXPECT_EQ(kApplication.m_kKeys, kExpected);
    ASSERT_FALSE(kApplication.m_kMouse.empty());
    EXPECT_NE(std::find(kApplication.m_kMouse.begin(), kApplication.m_kMouse.end(), std::make_pair(17, 33)),
              kApplication.m_kMouse.end());
    EXPECT_EQ(std::make_pair(kSystem.GetMouseX(), kSystem.GetMouseY()), kApplication.m_kMouse.back());
    EXPECT_TRUE(kSystem.IsKeyDown(Wm3::KEY_LEFT));
    EXPECT_FALSE(kSystem.IsKeyDown(Wm3::KEY_ESCAPE));
    EXPECT_FALSE(kSystem.IsShutdownRequested());

    // Closing the window ends the main loop as a shutdown with code 0.
    kEvent = SDL_Event{};
    kEvent.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&kEvent), 1);
    kDriver.Run(kSystem);
    EXPECT_TRUE(kSystem.IsShutdownRequested());
    EXPECT_EQ(kSystem.GetExitCode(), 0);
    kSystem.SetApplication(nullptr);
}

// The TV mode of the real game against the local game server: the menu,
// then "batch" clicked through the X server, and the first pair of ranked
// rides replayed with the first bike's orbit camera, which a drag with the
// left mouse button turns.
TEST_F(Window, TheTvModeReplaysTheRankedRidesOfTheGameServerWithTheOrbitCamera)
{
    LocalGameServer kServer;
    ASSERT_TRUE(kServer.Ready());
    std::string kError;
    const std::unique_ptr<RunnerTrack> pkTrack = RunnerTrack::Load(DEMO_INSTALLED, false, "forest", kError);
    ASSERT_NE(pkTrack, nullptr) << kError;
    OnlineRider kViewer(kServer, u"Viewer");
    for (const char16_t* acNick : {u"Ann", u"Bob"})
        ValidationRides::SubmitHonest(kServer, *pkTrack, acNick);

    // The viewer's profile and the local server's port.
    WindowRun kRun;
    std::ofstream(kRun.Installation() + "/SystemConfig.xml")
        << "<systemconfig><attribute name=\"resolution\" selected=\"640 x 480\"/>"
           "<attribute name=\"gameserverport\" selected=\"" << kServer.GetPort() << "\"/></systemconfig>";
    std::ofstream(kRun.Installation() + "/ProfileConfig.xml")
        << "<profileconfig active=\"Viewer\"><profile name=\"Viewer\"><player nickname=\"Viewer\" password=\""
        << RiderAccount::PASSWORD_HASH << "\" registered=\"1\"/></profile></profileconfig>";

    struct Shot
    {
        const char* Name;
        int Frame;
        bool Batch;
        bool Drag;
    };
    const Shot akShots[] = {{"tv_menu", 40, false, false}, {"tv_replay", 400, true, false},
                            {"tv_replay_turned", 400, true, true}};
    for (const Shot& rkShot : akShots)
    {
        SCOPED_TRACE(rkShot.Name);
        const std::string kPath = std::string(SCREENSHOT_DIR) + "/" + rkShot.Name + ".png";
        std::filesystem::remove(kPath);
        std::filesystem::remove(kRun.Installation() + "/game.log");
        Os::ChildProcess kGame;
        ASSERT_TRUE(kRun.Start(kGame, GAME_PROGRAM,
                               {"-wdir", kRun.Installation(), "-edition", "1", "-language", "en", "-initialmode",
                                "tvmode", "-trackid", std::to_string(pkTrack->GetId()), "-clienthash",
                                RiderAccount::CLIENT_HASH, "-frames",
                                std::to_string(rkShot.Frame), "-frametime", "0.04", "-screenshot", kPath}));
        for (int i = 0; i < 500 && kRun.Log().find("tv menu") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_NE(kRun.Log().find("tv menu"), std::string::npos) << kRun.Log();
        if (rkShot.Batch)
        {
            EXPECT_EQ(kRun.Run("/usr/bin/xdotool", {"search", "--name", "Bike Racing", "mousemove", "--window",
                                                    "%1", "140", "440", "click", "1"}),
                      0);
        }
        if (rkShot.Drag)
        {
            for (int i = 0; i < 500 && kRun.Log().find("tv replay") == std::string::npos; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_EQ(kRun.Run("/usr/bin/xdotool", {"search", "--name", "Bike Racing", "mousemove", "--window",
                                                    "%1", "320", "240", "mousedown", "1", "sleep", "0.2",
                                                    "mousemove_relative", "--", "160", "-60", "sleep", "0.2",
                                                    "mouseup", "1"}),
                      0);
        }
        const Os::ChildStatus kStatus = kGame.Wait();
        EXPECT_EQ(kStatus.State, Os::ChildStatus::Exited);
        EXPECT_EQ(kStatus.Value, 0) << kRun.Log();
        EXPECT_FALSE(Screenshot::Read(kPath).IsEmpty());
        if (rkShot.Batch)
        {
            EXPECT_NE(kRun.Log().find("tv replay track" + std::to_string(pkTrack->GetId()) +
                                      "_tournament-1_rank1_: two rides"),
                      std::string::npos)
                << kRun.Log();
        }
    }
    // The drag turned the view: the two replays look different.
    const ScreenshotDifference kTurn = Compare(Screenshot::Read(std::string(SCREENSHOT_DIR) + "/tv_replay.png"),
                                               Screenshot::Read(std::string(SCREENSHOT_DIR) + "/tv_replay_turned.png"));
    ASSERT_TRUE(kTurn.m_bSameSize);
    EXPECT_GT(kTurn.m_dShareOff, 0.05);
}
