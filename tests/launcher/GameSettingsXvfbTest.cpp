// The game program shows its settings window on the X server; a player's
// clicks and keys (through the server) choose the display, and the next
// start of the game reads the choices back. A system configuration that is
// missing, broken or names a mode the display lacks starts the game all the
// same.
#include "platform/os/ChildProcess.h"
#include "tests/launcher/LauncherTestKit.h"
#include "tests/launcher/XScreen.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// The picture size given to each comparison with a reference; the click positions in the tests lie
// inside it.
const int WIDTH = 550;
const int HEIGHT = 412;

// Runs the real game program on a private copy of the demo installation, so a test may rewrite the
// configuration and the log freely. A test starts the game, drives its window through m_kScreen,
// waits for the process to end and only then reads the log and the configuration.
class GameSettingsXvfbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::copy(DEMO_INSTALLED, m_kScratch / "game", std::filesystem::copy_options::recursive);
        std::filesystem::create_directory(m_kScratch / "run");
        // The XDG base directory specification wants the runtime directory open to its owner only,
        // which is mode 0700.
        std::filesystem::permissions(m_kScratch / "run", std::filesystem::perms::owner_all);
    }

    // Returns while the game is still running, so that the test can work its window; WaitForGame
    // has to follow. The given options come after the fixed ones.
    void StartGame(const std::vector<std::string>& rkOptions, const std::vector<std::string>& rkEnvironment = {})
    {
        std::vector<std::string> kArgv{GAME_PROGRAM, "-wdir", m_kScratch / "game", "-edition", "1", "-language", "en"};
        kArgv.insert(kArgv.end(), rkOptions.begin(), rkOptions.end());
        std::vector<std::string> kEnvironment{"XDG_RUNTIME_DIR=" + (m_kScratch / "run")};
        kEnvironment.insert(kEnvironment.end(), rkEnvironment.begin(), rkEnvironment.end());
        // This drops the process object of an earlier start. The tests that start the game more
        // than once have waited for the previous run by then.
        m_pkGame = std::make_unique<Os::ChildProcess>();
        ASSERT_EQ(m_pkGame->Start(GAME_PROGRAM, kArgv, kEnvironment, {}), 0);
    }

    // The game's exit code (1000 + the signal that ended it).
    int WaitForGame()
    {
        const Os::ChildStatus kStatus = m_pkGame->Wait();
        // Exit codes end at 255, so the offset keeps both kinds apart: a normal end with 0 gives
        // 0, an end by signal 11 gives 1011.
        return kStatus.State == Os::ChildStatus::Exited ? kStatus.Value : 1000 + kStatus.Value;
    }

    // For starts that need no input, since nothing can click or type before the game has ended.
    int RunGame(const std::vector<std::string>& rkOptions)
    {
        StartGame(rkOptions);
        return WaitForGame();
    }

    // The messages of the game's last run in game.log (UTF-16, ASCII text).
    std::vector<std::string> LastRun() const
    {
        // The file is read anew on each call, so the result is complete only once the game has
        // ended. A file that cannot be opened gives an empty list.
        std::ifstream kFile(m_kScratch / "game/game.log", std::ios::binary);
        const std::string kBytes((std::istreambuf_iterator<char>(kFile)), std::istreambuf_iterator<char>());
        std::string kText;
        // Two bytes make one unit; the condition leaves out a single byte at the end.
        for (size_t i = 0; i + 1 < kBytes.size(); i += 2)
        {
            // The low byte comes first: 0x41 0x00 gives 0x0041, an "A". Without the casts a byte
            // from 0x80 up could be widened as a negative number and spoil the unit.
            const unsigned uiUnit = static_cast<unsigned char>(kBytes[i]) | static_cast<unsigned char>(kBytes[i + 1]) << 8;
            // Dropping the byte order mark and the carriage returns lets whole messages be
            // compared, as is done with "Starting System" below.
            if (uiUnit != 0xFEFF && uiUnit != '\r')
                kText += uiUnit < 128 ? static_cast<char>(uiUnit) : '?';
        }
        std::vector<std::string> kLines;
        size_t uiStart = 0;
        // Only text closed by a line end counts as a line; a rest without one is left out.
        for (size_t uiEnd; (uiEnd = kText.find('\n', uiStart)) != std::string::npos; uiStart = uiEnd + 1)
        {
            const std::string kLine = kText.substr(uiStart, uiEnd - uiStart);
            // The message begins after the second bar: "a|b|text" gives "text". In a line without
            // a bar the inner search returns npos, adding 1 wraps to 0, and the outer search finds
            // nothing either, so the whole line is kept.
            const size_t uiMessage = kLine.find('|', kLine.find('|') + 1);
            const std::string kMessage = uiMessage == std::string::npos ? kLine : kLine.substr(uiMessage + 1);
            // The log can hold several runs in a row. Each start message throws away what came
            // before it, so the lines of the last run remain, beginning with this one.
            if (kMessage == "Starting System")
                kLines.clear();
            kLines.push_back(kMessage);
        }
        return kLines;
    }

    // The fragment must lie within one line. As only the last run is searched, a later start can
    // be checked for the absence of a message that the first start did log.
    bool Logged(const std::string& rkFragment) const
    {
        for (const std::string& rkLine : LastRun())
            if (rkLine.find(rkFragment) != std::string::npos)
                return true;
        return false;
    }

    // Streamed into the assertions, so that a failure shows what the game reported.
    std::string Log() const
    {
        std::string kText;
        for (const std::string& rkLine : LastRun())
            kText += rkLine + "\n";
        return kText;
    }

    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // text is written before a game is started.
    void WriteConfig(const std::string& rkText) const
    {
        std::ofstream(m_kScratch / "game/SystemConfig.xml", std::ios::binary) << rkText;
    }

    // Leaves the settings window if a failed step left it open, so that the
    // game can end.
    void LeaveWindow()
    {
        // The limit of three keeps a window that will not close from holding the test here for
        // good.
        for (int i = 0; i < 3 && m_kScreen.IsWindowShown(); ++i)
            m_kScreen.Key(XK_Escape);
    }

    // Declared first and therefore destroyed last, after the process object that works in this
    // directory.
    ScratchDirectory m_kScratch;
    std::unique_ptr<Os::ChildProcess> m_pkGame;
    XScreen m_kScreen;
};

TEST_F(GameSettingsXvfbTest, ChoicesMadeInTheWindowAreStoredAndTheNextStartOpensTheirDisplay)
{
    ASSERT_TRUE(m_kScreen.IsOpen()) << "no X server (run under xvfb-run)";
    StartGame({"-settings", "1", "-headless", "3"});
    ASSERT_TRUE(m_kScreen.FindWindow("Settings", 20.0));
    // An empty result means a match. Waiting for the picture also makes sure that the screen is
    // painted before the next click goes to it.
    EXPECT_EQ(m_kScreen.WaitForReference("main", WIDTH, HEIGHT, 10.0), "");
    m_kScreen.Click(390, 120);  // Settings
    EXPECT_EQ(m_kScreen.WaitForReference("game_manual_settings", WIDTH, HEIGHT, 10.0), "");
    // Full screen (row 3): open its list, click "On" (its second item).
    m_kScreen.Click(330, 184);
    // The sum is 223: the list begins at 196, one item of 18 is skipped, and 9 more reach the
    // middle of the second.
    m_kScreen.Click(330, 196 + 18 + 9);
    // Effects (row 5): open its list, one up to "Low", Enter takes it.
    m_kScreen.Click(330, 234);
    m_kScreen.Key(XK_Up);
    m_kScreen.Key(XK_Return);
    // Compared before Enter accepts the choices, so a click that went wrong shows in the picture
    // and not just in the stored values.
    EXPECT_EQ(m_kScreen.WaitForReference("game_manual_settings_chosen", WIDTH, HEIGHT, 10.0), "");
    m_kScreen.Key(XK_Return);  // accept: back to the main screen
    EXPECT_EQ(m_kScreen.WaitForReference("main", WIDTH, HEIGHT, 10.0), "");
    m_kScreen.Key(XK_Return);  // play
    LeaveWindow();
    ASSERT_EQ(WaitForGame(), 0) << Log();

    // Nobody clicked a resolution. The stored 1024 x 768 is not offered by this display, so the
    // window showed 1280 x 1024 and accepting the screen stored that.
    const std::string kConfig = m_kScratch / "game/SystemConfig.xml";
    EXPECT_EQ(ReadSelected(kConfig, "resolution"), "1280 x 1024");
    EXPECT_EQ(ReadSelected(kConfig, "fullscreen"), "on");
    EXPECT_EQ(ReadSelected(kConfig, "effects"), "1");
    EXPECT_TRUE(Logged("showing the settings window")) << Log();
    EXPECT_TRUE(Logged("the stored resolution \"1024 x 768\" is not offered by the display; \"1280 x 1024\" is shown"))
        << Log();
    EXPECT_TRUE(Logged("display 1280x1024, 32 bits, 60 Hz, full screen, colour format 3")) << Log();

    // The next start: no window, the stored display.
    ASSERT_EQ(RunGame({"-headless", "3"}), 0) << Log();
    EXPECT_FALSE(Logged("showing the settings window")) << Log();
    EXPECT_FALSE(Logged("first start")) << Log();
    EXPECT_TRUE(Logged("display 1280x1024, 32 bits, 60 Hz, full screen, colour format 3")) << Log();

    // A windowed start opens the stored display: the window driver logs the
    // size its picture got.
    ASSERT_EQ(RunGame({"-frames", "3"}), 0) << Log();
    EXPECT_FALSE(Logged("showing the settings window")) << Log();
    EXPECT_TRUE(Logged("display 1280x1024, 32 bits, 60 Hz, full screen, colour format 3 in a window")) << Log();
}

TEST_F(GameSettingsXvfbTest, QuittingInTheWindowEndsTheGameCleanlyWithoutADisplay)
{
    ASSERT_TRUE(m_kScreen.IsOpen()) << "no X server (run under xvfb-run)";
    StartGame({"-settings", "1", "-headless", "3"});
    ASSERT_TRUE(m_kScreen.FindWindow("Settings", 20.0));
    EXPECT_EQ(m_kScreen.WaitForReference("main", WIDTH, HEIGHT, 10.0), "");
    m_kScreen.Click(390, 320);  // Exit
    LeaveWindow();
    ASSERT_EQ(WaitForGame(), 0) << Log();
    EXPECT_TRUE(Logged("the player quit in the settings window")) << Log();
    // The blank belongs to the fragment: it matches the start of the report about the opened
    // display, which must be missing because the player quit before that.
    EXPECT_FALSE(Logged("display ")) << Log();
}

TEST_F(GameSettingsXvfbTest, AMissingOrBrokenConfigurationStartsWithTheDefaults)
{
    // An empty file is treated like a missing one, while text that breaks off gets a message of
    // its own. The display opened is the same in all three cases.
    const struct
    {
        const char* m_acName;
        const char* m_acConfig;  // null: no file
        const char* m_acLine;
    } akCases[] = {
        {"missing", nullptr, "first start: no usable system configuration SystemConfig.xml, using the defaults"},
        {"truncated", "<?xml version=\"1.0\"?><systemconfig><attribute name=\"resolution\" selected=\"800 x",
         "SystemConfig.xml could not be read as XML; it was kept as"},
        {"empty", "", "first start: no usable system configuration SystemConfig.xml, using the defaults"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_acName);
        // The installed copy or the previous pass may have left a file. Removing one that does not
        // exist is no error.
        std::filesystem::remove(m_kScratch / "game/SystemConfig.xml");
        // Null leaves the file out, while an empty string still creates a file of zero length.
        if (rkCase.m_acConfig)
            WriteConfig(rkCase.m_acConfig);
        ASSERT_EQ(RunGame({"-headless", "3"}), 0) << Log();
        EXPECT_TRUE(Logged(rkCase.m_acLine)) << Log();
        EXPECT_TRUE(Logged("display 1024x768, 32 bits, 60 Hz, windowed, colour format 3")) << Log();
    }
}

TEST_F(GameSettingsXvfbTest, WithoutADisplayTheWindowFailsAndTheGameStartsWithTheStoredSettings)
{
    // Emptying both variables hides any X or Wayland server from the game, even when the test
    // itself runs under one.
    StartGame({"-settings", "1", "-headless", "3"}, {"DISPLAY=", "WAYLAND_DISPLAY="});
    ASSERT_EQ(WaitForGame(), 0) << Log();
    EXPECT_TRUE(Logged("No main window created")) << Log();
    EXPECT_TRUE(Logged("the settings window could not be shown (result 3, error 4); starting with the stored settings"))
        << Log();
    // The stored 1024 x 768 is kept here, as no window was shown that could replace it with an
    // offered size.
    EXPECT_TRUE(Logged("display 1024x768, 32 bits, 60 Hz, windowed, colour format 3")) << Log();
}

TEST_F(GameSettingsXvfbTest, AFullScreenModeTheDisplayLacksOpensInAWindow)
{
    ASSERT_TRUE(m_kScreen.IsOpen()) << "no X server (run under xvfb-run)";
    // The selected mode is also the single option in each list, so the configuration is consistent
    // in itself and only the display lacks the mode.
    WriteConfig("<?xml version=\"1.0\"?><systemconfig>"
                "<attribute name=\"resolution\" selected=\"2048 x 1536\"><option value=\"2048 x 1536\"/></attribute>"
                "<attribute name=\"colordepth\" selected=\"32\"><option value=\"32\"/></attribute>"
                "<attribute name=\"refresh\" selected=\"144\"><option value=\"144\"/></attribute>"
                "<attribute name=\"fullscreen\" selected=\"on\"><option value=\"off\"/><option value=\"on\"/></attribute>"
                "</systemconfig>");
    StartGame({"-settings", "1", "-headless", "3"});
    ASSERT_TRUE(m_kScreen.FindWindow("Settings", 20.0));
    EXPECT_EQ(m_kScreen.WaitForReference("main", WIDTH, HEIGHT, 10.0), "");
    // The settings screen is not opened, so the stored mode goes on to the display as it is.
    m_kScreen.Key(XK_Return);  // play with the stored choice
    LeaveWindow();
    ASSERT_EQ(WaitForGame(), 0) << Log();
    EXPECT_TRUE(Logged("display mode not supported")) << Log();
    EXPECT_TRUE(Logged("full screen 2048x1536, 32 bits, 144 Hz is not available; the display opens in a window")) << Log();
    // Just the full-screen part is given up; size, depth and rate stay as stored.
    EXPECT_TRUE(Logged("display 2048x1536, 32 bits, 144 Hz, windowed")) << Log();
}

}  // namespace
