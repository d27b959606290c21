// One player's session in the real game under Xvfb, driven only by key
// presses and typing through the X server (xdotool), which SDL turns into
// its key and text events: profiles made, named and deleted, the player
// page filled in, the music turned down (measured in OpenAL's file output),
// a key rebound. Every page is captured from the X server and compared with
// its kept reference (MENU_REFERENCES_UPDATE=1 writes them instead; look at
// them before committing). Afterwards ProfileConfig.xml holds exactly the
// choices made.
#include "bx/menu/PasswordHash.h"
#include "platform/os/ChildProcess.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/SoundSignals.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tinyxml.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

bool HasDisplay()
{
    const char* acDisplay = std::getenv("DISPLAY");
    return acDisplay && acDisplay[0] != '\0';
}

std::string ReadBytes(const std::string& rkPath)
{
    std::ifstream kFile(rkPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(kFile)), std::istreambuf_iterator<char>());
}

// OpenAL's file output: a WAVE_FORMAT_EXTENSIBLE file of 32-bit float
// stereo frames.
SoundSignals::Render ReadWaveFile(const std::string& rkPath)
{
    const std::string kBytes = ReadBytes(rkPath);
    SoundSignals::Render kRender;
    for (size_t i = 12; i + 8 <= kBytes.size();)
    {
        std::uint32_t uiSize = 0;
        std::memcpy(&uiSize, kBytes.data() + i + 4, 4);
        const std::string kId = kBytes.substr(i, 4);
        if (kId == "fmt ")
            std::memcpy(&kRender.Rate, kBytes.data() + i + 12, 4);
        if (kId == "data")
        {
            // A file still being written announces no size yet.
            const size_t uiData = std::min<size_t>(uiSize ? uiSize : kBytes.size(), kBytes.size() - i - 8);
            kRender.Frames.resize(uiData / sizeof(float));
            std::memcpy(kRender.Frames.data(), kBytes.data() + i + 8, kRender.Frames.size() * sizeof(float));
            break;
        }
        i += 8 + uiSize;
    }
    return kRender;
}

// The X server the game's window is on: input through xdotool, the window's
// picture through Xlib.
class XScreen
{
public:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;

    XScreen() : m_pkDisplay(XOpenDisplay(nullptr)) {}
    ~XScreen()
    {
        if (m_pkDisplay)
            XCloseDisplay(m_pkDisplay);
    }

    bool IsOpen() const { return m_pkDisplay != nullptr; }

    // Runs xdotool with the arguments and waits for the game to draw what
    // they did.
    void Xdotool(std::vector<std::string> kArguments) const
    {
        kArguments.insert(kArguments.begin(), "/usr/bin/xdotool");
        Os::ChildProcess kChild;
        ASSERT_EQ(0, kChild.Start(kArguments[0], kArguments, {"DISPLAY=" + std::string(std::getenv("DISPLAY"))}, {}));
        const Os::ChildStatus kStatus = kChild.Wait();
        ASSERT_EQ(Os::ChildStatus::Exited, kStatus.State);
        ASSERT_EQ(0, kStatus.Value) << kArguments[1];
        // Longer than the dialogs' opening and closing animations.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    // Key presses one after another ("Return", "Down", "Tab").
    void Keys(const std::vector<std::string>& rkKeys) const
    {
        std::vector<std::string> kArguments{"key", "--delay", "80"};
        kArguments.insert(kArguments.end(), rkKeys.begin(), rkKeys.end());
        Xdotool(kArguments);
    }
    void Type(const std::string& rkUtf8) const { Xdotool({"type", "--delay", "80", rkUtf8}); }
    // A key held for a moment, as a player presses it.
    void Hold(const std::string& rkKey) const { Xdotool({"keydown", rkKey, "sleep", "0.3", "keyup", rkKey}); }

    // The game's 800 x 600 window as an RGB surface, or null.
    SDL_Surface* Capture() const
    {
        Window kRoot = DefaultRootWindow(m_pkDisplay), kParent = 0;
        Window* pkChildren = nullptr;
        unsigned int uiChildren = 0;
        XQueryTree(m_pkDisplay, kRoot, &kRoot, &kParent, &pkChildren, &uiChildren);
        SDL_Surface* pkShot = nullptr;
        for (unsigned int i = 0; i < uiChildren && !pkShot; ++i)
        {
            XWindowAttributes kAttributes;
            if (!XGetWindowAttributes(m_pkDisplay, pkChildren[i], &kAttributes) ||
                kAttributes.map_state != IsViewable || kAttributes.width != WIDTH || kAttributes.height != HEIGHT)
                continue;
            XImage* pkImage = XGetImage(m_pkDisplay, pkChildren[i], 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
            if (!pkImage)
                continue;
            pkShot = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 24, SDL_PIXELFORMAT_RGB24);
            for (int iY = 0; iY < HEIGHT; ++iY)
            {
                auto* pucRow = static_cast<unsigned char*>(pkShot->pixels) + iY * pkShot->pitch;
                for (int iX = 0; iX < WIDTH; ++iX)
                {
                    const unsigned long ulPixel = XGetPixel(pkImage, iX, iY);
                    pucRow[3 * iX] = static_cast<unsigned char>((ulPixel & pkImage->red_mask) >> 16);
                    pucRow[3 * iX + 1] = static_cast<unsigned char>((ulPixel & pkImage->green_mask) >> 8);
                    pucRow[3 * iX + 2] = static_cast<unsigned char>(ulPixel & pkImage->blue_mask);
                }
            }
            XDestroyImage(pkImage);
        }
        if (pkChildren)
            XFree(pkChildren);
        return pkShot;
    }

    // The window against references/<name>.png.
    void ExpectPage(const std::string& rkName) const
    {
        SDL_Surface* pkShot = Capture();
        ASSERT_NE(nullptr, pkShot) << "no game window on the X server";
        EXPECT_EQ("", CompareWithReferencePicture(pkShot, rkName, MENU_REFERENCES, MENU_SCREENSHOTS,
                                                   "MENU_REFERENCES_UPDATE"));
        SDL_FreeSurface(pkShot);
    }

private:
    Display* m_pkDisplay;
};

// A copy of the demo installation with a 800 x 600 window, sound through
// OpenAL's file output, and a profile file of the two profiles "Spieler1"
// (active) and "Alt".
class SessionInstallation
{
public:
    SessionInstallation()
    {
        std::filesystem::copy(DEMO_INSTALLED, Directory(), std::filesystem::copy_options::recursive);
        std::ofstream(Directory() + "/SystemConfig.xml")
            << "<systemconfig><attribute name=\"resolution\" selected=\"800 x 600\"/>"
               "<attribute name=\"colordepth\" selected=\"32\"/><attribute name=\"sound\" selected=\"SpatialMixer\"/>"
               "<attribute name=\"sounddevice\" selected=\"1\"/></systemconfig>";
        std::ofstream(Directory() + "/ProfileConfig.xml")
            << "<profileconfig active=\"Spieler1\"><profile name=\"Spieler1\"/><profile name=\"Alt\"/>"
               "</profileconfig>";
        std::ofstream(m_kScratch / "alsoft.conf") << "[general]\ndrivers=wave\n[wave]\nfile=" << WaveFile() << "\n";
        std::filesystem::create_directory(m_kScratch / "run");
        std::filesystem::permissions(m_kScratch / "run", std::filesystem::perms::owner_all);
    }

    std::string Directory() const { return m_kScratch / "game"; }
    std::string WaveFile() const { return m_kScratch / "sound.wav"; }

    bool Start(Os::ChildProcess& rkGame) const
    {
        const std::vector<std::string> kArguments{GAME_PROGRAM, "-wdir",     Directory(),   "-edition", "1",
                                                  "-language",  "en",        "-initialmode", "menumode"};
        return rkGame.Start(GAME_PROGRAM, kArguments,
                            {"XDG_RUNTIME_DIR=" + (m_kScratch / "run"), "DISPLAY=" + std::string(std::getenv("DISPLAY")),
                             "ALSOFT_CONF=" + (m_kScratch / "alsoft.conf")},
                            {}) == 0;
    }

    // game.log's text (UTF-16 with ASCII content).
    std::string Log() const
    {
        const std::string kBytes = ReadBytes(Directory() + "/game.log");
        std::string kText;
        for (size_t i = 0; i + 1 < kBytes.size(); i += 2)
            kText += kBytes[i + 1] == 0 ? kBytes[i] : '?';
        return kText;
    }

private:
    ScratchDirectory m_kScratch;
};

double SecondsSince(Clock::time_point kStart)
{
    return std::chrono::duration<double>(Clock::now() - kStart).count();
}

}  // namespace

TEST(MenuSession, APlayersChoicesReachTheGameAndItsProfileFile)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run";
    XScreen kScreen;
    ASSERT_TRUE(kScreen.IsOpen());
    SessionInstallation kInstallation;
    Os::ChildProcess kGame;
    ASSERT_TRUE(kInstallation.Start(kGame));
    const Clock::time_point kStart = Clock::now();
    for (int i = 0; i < 500 && kInstallation.Log().find("window: running") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(std::string::npos, kInstallation.Log().find("window: running")) << kInstallation.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));

    kScreen.ExpectPage("menu_main");
    // Main menu: play (focused), options, help, credits, website, exit.
    kScreen.Keys({"Return"});
    kScreen.ExpectPage("menu_play");
    kScreen.Keys({"Up", "Return"});
    kScreen.Keys({"Down", "Down", "Return"});
    kScreen.ExpectPage("menu_help");
    kScreen.Keys({"Return", "Return", "Return"});
    kScreen.ExpectPage("menu_main_again");

    // Options, then the profile list: "Alt" picked and deleted, "Jürgen"
    // made.
    kScreen.Keys({"Down", "Return"});
    kScreen.ExpectPage("menu_options");
    kScreen.Keys({"Return"});
    kScreen.ExpectPage("menu_profiles");
    kScreen.Keys({"Down", "Return", "Down", "Down", "Return"});
    kScreen.ExpectPage("menu_profile_delete");
    kScreen.Keys({"Return"});
    kScreen.Keys({"Down", "Return"});
    kScreen.Type("Jürgen");
    kScreen.ExpectPage("menu_profile_new");
    kScreen.Keys({"Tab", "Return"});
    kScreen.ExpectPage("menu_profiles_after");
    kScreen.Keys({"Up", "Return"});

    // The player page: nickname, password, gender.
    kScreen.Keys({"Down", "Return"});
    kScreen.Type("Zoë Łódź");
    kScreen.Keys({"Tab"});
    kScreen.Type("geheim");
    kScreen.Keys({"Tab", "Tab", "Return"});
    kScreen.ExpectPage("menu_player");
    kScreen.Keys({"Tab", "Tab", "Return"});

    // The sound page: the music slider from 0.8 down to 0.
    kScreen.Keys({"Down", "Down", "Return"});
    kScreen.ExpectPage("menu_sound");
    // Quiet moments (no button, so no click) before and after the change.
    kScreen.Keys({"Down", "Down", "Down", "Down"});
    const double dMusicOn = SecondsSince(kStart);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    kScreen.Keys(std::vector<std::string>(16, "Left"));
    const double dMusicOff = SecondsSince(kStart);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    kScreen.ExpectPage("menu_sound_music_off");
    kScreen.Keys({"Down", "Down", "Return"});

    // The key page: "accelerate" becomes W.
    kScreen.Keys({"Down", "Down", "Down", "Return"});
    kScreen.ExpectPage("menu_control");
    kScreen.Keys({"Down", "Down", "Return"});
    kScreen.ExpectPage("menu_key_capture");
    kScreen.Hold("w");
    kScreen.ExpectPage("menu_control_rebound");
    kScreen.Keys({"Up", "Up", "Up", "Return"});
    // Back from the options saves the profile file.
    kScreen.Keys({"Up", "Return"});

    // The track selection, then back to the main menu and out.
    kScreen.Keys({"Return", "Return"});
    kScreen.ExpectPage("menu_tracks");
    kScreen.Keys({"Down", "Down", "Return"});
    kScreen.Keys({"Up", "Return"});
    kScreen.Keys({"Up", "Return"});
    const Os::ChildStatus kStatus = kGame.Wait();
    const double dExit = SecondsSince(kStart);
    EXPECT_EQ(Os::ChildStatus::Exited, kStatus.State);
    EXPECT_EQ(0, kStatus.Value) << kInstallation.Log();

    // The music in the file output, in the quiet moments before and after it
    // was turned down. The output runs from the sound's start to the exit,
    // in real time: its start is placed from its length.
    const SoundSignals::Render kSound = ReadWaveFile(kInstallation.WaveFile());
    ASSERT_GT(kSound.Rate, 0);
    const double dOutputStart = dExit - static_cast<double>(kSound.GetFrameQuantity()) / kSound.Rate;
    const auto Frame = [&](double dSeconds) { return static_cast<int>((dSeconds - dOutputStart) * kSound.Rate); };
    const double dOn = kSound.Rms(0, Frame(dMusicOn + 0.3), Frame(1.4) - Frame(0.0));
    const double dOff = kSound.Rms(0, Frame(dMusicOff + 0.5), Frame(1.2) - Frame(0.0));
    EXPECT_GT(dOn, 0.02);
    EXPECT_LT(dOff, dOn / 50.0);

    // The profile file: owner only, whole, holding exactly what was chosen.
    const std::string kPath = kInstallation.Directory() + "/ProfileConfig.xml";
    struct stat kStat;
    ASSERT_EQ(0, stat(kPath.c_str(), &kStat));
    EXPECT_EQ(0600u, kStat.st_mode & 0777);
    TiXmlDocument kDocument;
    ASSERT_TRUE(kDocument.LoadFile(kPath.c_str()));
    const TiXmlElement* pkRoot = kDocument.RootElement();
    // The file is UTF-8.
    EXPECT_STREQ("Jürgen", pkRoot->Attribute("active"));
    std::vector<std::string> kNames;
    for (const TiXmlElement* pkProfile = pkRoot->FirstChildElement("profile"); pkProfile;
         pkProfile = pkProfile->NextSiblingElement("profile"))
        kNames.emplace_back(pkProfile->Attribute("name"));
    EXPECT_EQ((std::vector<std::string>{"Spieler1", "Jürgen"}), kNames);
    const TiXmlElement* pkNew = pkRoot->FirstChildElement("profile")->NextSiblingElement("profile");
    ASSERT_NE(nullptr, pkNew);
    const TiXmlElement* pkPlayer = pkNew->FirstChildElement("player");
    ASSERT_NE(nullptr, pkPlayer);
    EXPECT_STREQ("Zoë Łódź", pkPlayer->Attribute("nickname"));
    std::string kHash;
    for (char16_t c : HashPassword(u"geheim"))
        kHash += static_cast<char>(c);
    EXPECT_EQ(kHash, pkPlayer->Attribute("password"));
    EXPECT_STREQ("1", pkPlayer->Attribute("gender"));
    EXPECT_STREQ("0", pkNew->FirstChildElement("sound")->Attribute("music"));
    EXPECT_STREQ("26", pkNew->FirstChildElement("keyboard")->Attribute("accel"));
    EXPECT_STREQ("80", pkNew->FirstChildElement("keyboard")->Attribute("left"));
    // The first profile is as it was: nothing was chosen for it.
    EXPECT_EQ(nullptr, pkRoot->FirstChildElement("profile")->FirstChildElement("player"));
}
