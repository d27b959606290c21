/*
 * Runs the game's start inside the test process with a renderer that draws nothing but records the
 * pictures it is given. Pictures and scenes are made in memory, installed in scrambled form and
 * then loaded by the game itself. StartedGame performs the start-up and leaves the splash mode
 * current, and each call of Frame then moves the game to an absolute time chosen by the test. The
 * fades, the change of pictures and the steps of the loading screen can so be checked without
 * waiting.
 */
#include "bx/app/BX.h"
#include "bx/app/LoadingScreen.h"
#include "bx/app/SplashMode.h"

#include "GameTestSupport.h"
#include "base/options/Command.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/wm3/renderer/NullRenderer.h"
#include "platform/wm3/scene/Node.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"
#include "platform/wm3/scene/TriMesh.h"
#include "platform/wm3/object/Stream.h"
#include "tests/support/LogCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A PNG picture of one colour.
std::string MakePng(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
    // The buffer must be large enough for the whole PNG, as memory opened this way does not grow.
    // The final write position gives the true length, and only that many bytes are returned.
    std::vector<char> bytes(1 << 20);
    SDL_RWops* target = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    IMG_SavePNG_RW(surface, target, 0);
    const Sint64 size = SDL_RWtell(target);
    SDL_RWclose(target);
    SDL_FreeSurface(surface);
    return std::string(bytes.data(), static_cast<size_t>(size));
}

// The test installation's AppConfig.xml with these texture replacements.
std::string AppConfigWith(const std::string& replacements)
{
    std::string text = kAppConfigXml;
    // The replacements have to stand inside the root element, so they go in just before its
    // closing tag.
    text.insert(text.find("</appconfig>"), "<texturereplacements>" + replacements + "</texturereplacements>\n");
    return text;
}

// The game started headless (the null renderer) on an installation: its
// system, application and renderer, the splash mode current.
class StartedGame
{
public:
    explicit StartedGame(const GameInstallation& installation)
        : m_system(installation.GetDirectory().c_str(), nullptr), m_command("game -edition 1 -language en")
    {
        // The application must be known to the system before start-up, and PreStartup comes before
        // Startup. Failures are not fatal here because a constructor cannot use fatal assertions.
        m_system.SetApplication(&m_application);
        EXPECT_TRUE(m_application.PreStartup(m_system.GetFileIO(), m_command));
        EXPECT_TRUE(m_application.Startup(&m_system));
    }
    // The application is declared last and so destroyed first; the system must let go of it before
    // that.
    ~StartedGame() { m_system.SetApplication(nullptr); }

    Wm3::NullRenderer& Renderer() { return static_cast<Wm3::NullRenderer&>(*m_system.GetRenderer()); }
    BX& Application() { return m_application; }
    SplashMode& Splash() { return static_cast<SplashMode&>(*m_application.mpSplashMode); }

    // One frame at time t: the heart beat draws into cleared buffers.
    void Frame(double t)
    {
        // Clearing first means that the recorded images are those of this frame alone, which the
        // counts in the tests rely on.
        Renderer().ClearBuffers();
        m_system.RunFrame(t);
    }

private:
    Wm3::ArkSystem m_system;
    Wm3::Command m_command;
    BX m_application;
};

}  // namespace

TEST(SplashFade, AlphaFollowsTheCurve)
{
    struct Case
    {
        float elapsed;
        double alpha;
    };
    // Alpha rises over 0.7 s, stays at 1 until 2.3 s and falls to the end at 3 s: 0.35 / 0.7 and
    // (3 - 2.65) / 0.7 both give 0.5. At 3 s the result is -1, a mark that the picture is over and
    // not an alpha. The case at 2.3 is calculated because 2.3f is not exactly 2.3.
    for (const Case& c : {Case{0.0f, 0.0}, Case{0.35f, 0.5}, Case{0.7f, 1.0}, Case{2.29f, 1.0}, Case{2.65f, 0.5},
                          Case{2.3f, (3.0 - 2.3f) / 0.7}, Case{3.0f, -1.0}})
    {
        EXPECT_NEAR(StateSplashModeFading::GetAlpha(c.elapsed), c.alpha, 1e-6) << c.elapsed;
    }
}

TEST(SplashMode, ShowsEachPictureFadingThenEndsAtTheFirstMissingKey)
{
    GameInstallation installation;
    // The keys are tried in the order splash1, splash2, splash3. The game runs as edition 1, named
    // "full", in English, so the German variant of splash2 and the demo entry of splash3 must both
    // be passed over.
    installation.Install("AppConfig.xml", AppConfigWith(R"(<texture key="splash1" file="gui/one.png"/>
        <texture key="splash2" file="gui/two.png"/><texture key="splash2" file="gui/two_de.png" language="de"/>
        <texture key="splash3" file="gui/three.png" edition="demo"/>)"));
    installation.Install("gui/one.png", MakePng(600, 300));
    installation.Install("gui/two.png", MakePng(40, 30));
    StartedGame game(installation);
    ASSERT_EQ(game.Application().GetCurrentMode(), game.Application().mpSplashMode.get());

    // Frame 1: the Init state; frame 2 loads the first picture (alpha 0,
    // full screen, cut into slices of at most 256 pixels).
    const double frame = 0.05;
    game.Frame(frame);
    EXPECT_EQ(game.Splash().GetImage(), nullptr);
    game.Frame(2 * frame);
    ASSERT_NE(game.Splash().GetImage(), nullptr);
    EXPECT_EQ(game.Splash().GetImageCount(), 1);
    const auto& drawn = game.Renderer().GetScreenImagesDrawn();
    // 600 is cut into 256 + 256 + 88 and 300 into 256 + 44.
    ASSERT_EQ(drawn.size(), 6u);  // 600 x 300 in 256-pixel slices: 3 x 2
    EXPECT_EQ(drawn[0].m_fAlpha, 0.0f);
    float width = 0.0f;
    // Adding the widths of the top row only shows that the slices together span the screen,
    // without gaps or overlaps.
    for (const auto& slice : drawn)
        width += slice.m_kRectangle.Y == 0.0f ? slice.m_kRectangle.Width : 0.0f;
    EXPECT_FLOAT_EQ(width, static_cast<float>(Wm3::ArkSystem::mpSystem->GetScreenWidth()));

    // Frame 3 is the fading state's first: however long it took, it counts
    // nothing. Then 0.05 s per frame.
    game.Frame(3 * frame + 10.0);
    EXPECT_EQ(game.Renderer().GetScreenImagesDrawn()[0].m_fAlpha, 0.0f);
    std::vector<float> alphas;
    for (int i = 1; i <= 59; ++i)
    {
        game.Frame(3 * frame + 10.0 + i * frame);
        // Entry k belongs to (k + 1) * 0.05 s, so entry 6 is at 0.35 s and entry 52 at 2.65 s. The
        // last of the 59 frames is at 2.95 s, just before the picture ends.
        alphas.push_back(game.Renderer().GetScreenImagesDrawn()[0].m_fAlpha);
    }
    EXPECT_NEAR(alphas[6], 0.5f, 1e-5f);   // 0.35 s
    EXPECT_NEAR(alphas[13], 1.0f, 1e-6f);  // 0.7 s
    EXPECT_NEAR(alphas[52], 0.5f, 1e-4f);  // 2.65 s
    // At 3 s the second picture (English: two.png) is loaded.
    game.Frame(100.0);
    game.Frame(100.05);
    EXPECT_EQ(game.Splash().GetImageCount(), 2);
    EXPECT_EQ(std::string(game.Splash().GetImage()->GetDefinition().GetFile()), "gui/two.png");
    // 40 x 30 fits into a single slice.
    EXPECT_EQ(game.Renderer().GetScreenImagesDrawn().size(), 1u);

    // splash3 holds only for the demo edition: the splash ends after two.
    for (int i = 1; i <= 70; ++i)
        game.Frame(100.05 + i * frame);
    EXPECT_EQ(game.Application().GetCurrentMode(), nullptr);
    EXPECT_EQ(game.Splash().GetImage(), nullptr);
}

TEST(SplashMode, AKeyPressOrReleaseEndsItAndNoPictureEndsItAtOnce)
{
    for (const bool released : {false, true})
    {
        GameInstallation installation;
        installation.Install("AppConfig.xml", AppConfigWith(R"(<texture key="splash1" file="gui/one.png"/>)"));
        installation.Install("gui/one.png", MakePng(8, 8));
        StartedGame game(installation);
        game.Frame(0.1);
        game.Frame(0.2);
        ASSERT_NE(game.Splash().GetImage(), nullptr);
        // The event takes effect at once: the mode is gone and the picture released without
        // another frame.
        Wm3::ArkSystem::mpSystem->PostEvent(Wm3::KeyEvent(0, 16, 0, released));
        EXPECT_EQ(game.Application().GetCurrentMode(), nullptr) << released;
        EXPECT_EQ(game.Splash().GetImage(), nullptr);
    }
    GameInstallation installation;
    // Without a splash1 entry there is nothing to show, so the splash ends within two frames and
    // counts no picture.
    installation.Install("AppConfig.xml", AppConfigWith(""));
    StartedGame game(installation);
    game.Frame(0.1);
    game.Frame(0.2);
    EXPECT_EQ(game.Application().GetCurrentMode(), nullptr);
    EXPECT_EQ(game.Splash().GetImageCount(), 0);
}

TEST(SplashMode, AMissingOrCorruptPictureIsLoggedAndShownAsAStandIn)
{
    for (const char* file : {"gui/missing.png", "gui/corrupt.png", "gui/corrupt.dds"})
    {
        GameInstallation installation;
        installation.Install("AppConfig.xml",
                             AppConfigWith(std::string(R"(<texture key="splash1" file=")") + file + "\"/>"));
        installation.Install("gui/corrupt.png", "\x89PNG\r\n\x1a\n this is no picture");
        // The DDS mark and 124 more bytes make up a header of full length, so the file has to be
        // rejected for its contents and not for being too short.
        installation.Install("gui/corrupt.dds", std::string("DDS ") + std::string(124, '\x7f'));
        // The capture starts before the game so that it sees everything logged from start-up on.
        LogCapture log;
        StartedGame game(installation);
        game.Frame(0.1);
        game.Frame(0.2);
        ASSERT_NE(game.Splash().GetImage(), nullptr) << file;
        EXPECT_TRUE(log.Contains(std::string("image ") + file + " could not be read")) << file;
        const auto& picture = game.Splash().GetImage()->GetPicture();
        ASSERT_EQ(picture.m_kSlices.size(), 1u) << file;
        EXPECT_EQ(picture.m_iWidth, 8) << file;  // the checker board
    }
}

TEST(LoadingScreen, ShowsOneEmblemFrameAtATimeSteppingWithTheTime)
{
    // The scene classes must be registered before the saved emblem can be read back from its file.
    Wm3::RegisterSceneFactories();
    GameInstallation installation;
    installation.Install("AppConfig.xml", AppConfigWith(""));
    installation.Install("gui/loadingscreen.jpg", MakePng(64, 48));
    // The emblem scene: its twelve frames.
    Wm3::Pointer<Wm3::Node> emblem = new Wm3::Node;
    for (int i = 0; i < 12; ++i)
    {
        auto* frame = new Wm3::TriMesh({Wm3::Vector3f(0, 0, 0), Wm3::Vector3f(1, 0, 0), Wm3::Vector3f(0, 1, 0)}, {0, 1, 2});
        frame->SetName(("loading_ani_" + std::to_string(i) + "_shape").c_str());
        emblem->AttachChild(frame);
    }
    Wm3::TArray<unsigned char> bytes;
    Wm3::Stream stream;
    ASSERT_TRUE(stream.Insert(emblem));
    ASSERT_TRUE(stream.Save(bytes));
    // The length is given by a pointer range because the stream is binary and may contain zero
    // bytes.
    installation.Install("gui/loading.wmof", std::string(bytes.GetArray(), bytes.GetArray() + bytes.GetQuantity()));

    StartedGame game(installation);
    LoadingScreen* screen = game.Application().GetLoadingScreen();
    ASSERT_NE(screen, nullptr);
    // Asking again returns the same screen and does not load a second one.
    EXPECT_EQ(game.Application().GetLoadingScreen(), screen);
    ASSERT_EQ(screen->GetFrameQuantity(), 12);
    EXPECT_EQ(screen->GetPicture().m_iWidth, 64);
    struct Case
    {
        double time;
        int frame;
    };
    // The frame is the whole part of the time modulo 12: 13.7 gives 13 and so 1, and 12.0 starts
    // again at 0. The remainder keeps its sign, so -3.0 gives -3, and even then exactly one frame
    // stays visible.
    for (const Case& c : {Case{0.0, 0}, Case{13.7, 1}, Case{11.99, 11}, Case{12.0, 0}, Case{-3.0, -3}})
    {
        screen->Update(c.time);
        EXPECT_EQ(screen->GetCurrentFrame(), c.frame) << c.time;
        int shown = 0;
        // A frame counts as shown when it is not culled, so this finds both a frame left on and
        // one never switched on.
        for (int i = 0; i < screen->GetFrameQuantity(); ++i)
            shown += screen->GetFrame(i)->ForceCull ? 0 : 1;
        EXPECT_EQ(shown, 1) << c.time;
    }
    // The emblem sits in the picture's lower middle, drawn over it.
    Wm3::Spatial* scene = screen->GetNode()->GetChild(0);
    ASSERT_NE(scene, nullptr);
    EXPECT_FLOAT_EQ(scene->Local.GetUniformScale(), 0.06f);
    EXPECT_EQ(scene->Local.GetTranslate(), Wm3::Vector3f(0.47f, 0.86f, 0.0f));
}
