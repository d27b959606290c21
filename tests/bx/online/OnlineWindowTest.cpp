// The real game program in a window (under Xvfb), driven only by key presses
// and typing through the X server, against the local game server and the
// test update server: the update check, the login and the qualifying
// sign-in of an online race.
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Network.h"
#include "platform/os/ChildProcess.h"
#include "platform/wm3/object/Pointer.h"
#include "tests/support/AnswerRecorder.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/RiderAccount.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/bx/online/InstallRelease.h"
#include "tests/updater/UpdateSite.h"
#include "tools/update_server/UpdateTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The game program run in a copy of the demo installation, its log read as
// it grows, and the player's keys sent through the X server.
class GameWindow
{
public:
    explicit GameWindow(int iServerPort)
    {
        std::filesystem::copy(DEMO_INSTALLED, Installation(), std::filesystem::copy_options::recursive);
        std::ofstream(Installation() + "/SystemConfig.xml")
            << "<systemconfig><attribute name=\"resolution\" selected=\"640 x 480\"/>"
               "<attribute name=\"colordepth\" selected=\"32\"/>"
               "<attribute name=\"gameserverport\" selected=\""
            << iServerPort << "\"/></systemconfig>";
        std::filesystem::create_directory(m_kScratch / "run");
        std::filesystem::permissions(m_kScratch / "run", std::filesystem::perms::owner_all);
        std::filesystem::copy_file(UPDATER_CHECK_LIBRARY, Installation() + "/libupdatercheck.so");
    }

    std::string Installation() const { return m_kScratch / "game"; }

    bool Start(std::vector<std::string> kOptions)
    {
        kOptions.insert(kOptions.begin(), {GAME_PROGRAM, "-wdir", Installation(), "-edition", "1", "-language", "en"});
        return m_kGame.Start(GAME_PROGRAM, kOptions, Environment(), {}) == 0;
    }

    // The log's text (UTF-16 with ASCII content).
    std::string Log() const
    {
        std::ifstream kFile(Installation() + "/game.log", std::ios::binary);
        const std::string kBytes((std::istreambuf_iterator<char>(kFile)), std::istreambuf_iterator<char>());
        std::string kText;
        for (size_t i = 0; i + 1 < kBytes.size(); i += 2)
            kText += kBytes[i + 1] == 0 ? kBytes[i] : '?';
        return kText;
    }

    // Waits up to 30 s until the log holds the fragment once more than it
    // did at the last wait for it.
    bool WaitFor(const std::string& rkFragment)
    {
        const size_t uiSeen = m_kSeen[rkFragment];
        for (int i = 0; i < 1500; ++i)
        {
            const std::string kLog = Log();
            size_t uiCount = 0;
            for (size_t uiAt = kLog.find(rkFragment); uiAt != std::string::npos; uiAt = kLog.find(rkFragment, uiAt + 1))
                ++uiCount;
            if (uiCount > uiSeen)
            {
                m_kSeen[rkFragment] = uiSeen + 1;
                // The frame that opened it has ended before the next key.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "no " << rkFragment << " in\n" << Log();
        return false;
    }
    // A dialog opened.
    bool WaitForDialog(const std::string& rkId) { return WaitFor("gui: " + rkId + " opened"); }

    // Keys by their X names ("Tab", "Return").
    void Keys(const std::vector<std::string>& rkKeys) const
    {
        std::vector<std::string> kArguments{"/usr/bin/xdotool", "key", "--delay", "60"};
        kArguments.insert(kArguments.end(), rkKeys.begin(), rkKeys.end());
        RunTool(kArguments);
    }
    void Type(const std::string& rkText) const { RunTool({"/usr/bin/xdotool", "type", "--delay", "60", rkText}); }

    // Ends the game (SIGTERM) and waits for it.
    void Stop()
    {
        kill(m_kGame.GetId(), SIGTERM);
        m_kGame.Wait();
    }
    ~GameWindow()
    {
        if (m_kGame.IsStarted() && m_kGame.Poll().State == Os::ChildStatus::Running)
            Stop();
    }

private:
    std::vector<std::string> Environment() const
    {
        const char* acDisplay = std::getenv("DISPLAY");
        return {"XDG_RUNTIME_DIR=" + (m_kScratch / "run"), std::string("DISPLAY=") + (acDisplay ? acDisplay : ""),
                "ALSOFT_DRIVERS=wave"};
    }
    void RunTool(const std::vector<std::string>& rkArguments) const
    {
        Os::ChildProcess kTool;
        ASSERT_EQ(0, kTool.Start(rkArguments[0], rkArguments, Environment(), {}));
        const Os::ChildStatus kStatus = kTool.Wait();
        EXPECT_EQ(Os::ChildStatus::Exited, kStatus.State);
        EXPECT_EQ(0, kStatus.Value);
    }

    ScratchDirectory m_kScratch;
    Os::ChildProcess m_kGame;
    std::map<std::string, size_t> m_kSeen;
};

// An account on the server, as the registration makes one.
void Register(const LocalGameServer& rkServer, const std::u16string& rkNick)
{
    Wm3::Network kNetwork;
    kNetwork.SetServer("127.0.0.1", rkServer.GetPort(), LocalGameServer::PATH);
    AnswerRecorder kAnswers;
    Wm3::Pointer<Wm3::ClientRequest> pkRequest = RiderAccount::NewRegistration(rkNick);
    ASSERT_TRUE(kNetwork.Send(pkRequest, nullptr, nullptr));
    ASSERT_TRUE(kAnswers.Pump(kNetwork, 1));
    ASSERT_EQ(0, pkRequest->GetError());
}

}  // namespace

// Both servers on 127.0.0.1: the update site with two versions, the game
// server with the account "Wanda" (password "secret1").
class OnlineWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* acDisplay = std::getenv("DISPLAY");
        if (!acDisplay || !*acDisplay)
            GTEST_SKIP() << "no display: run under xvfb-run";
        const std::string kSite = m_kScratch / "site";
        std::filesystem::create_directories(kSite);
        m_pkUpdates = std::make_unique<UpdateTestServer>(kSite);
        ASSERT_GT(m_pkUpdates->GetPort(), 0);
        m_kHost = "127.0.0.1:" + std::to_string(m_pkUpdates->GetPort());
        m_pkSite = std::make_unique<UpdateSite>(kSite, m_kHost, SharedTestKey());
        m_kSecond["tracks/extra.trk"] = TestBytes(2000, 2);
        m_pkSite->AddVersion(m_kFirst);
        m_pkSite->AddVersion(m_kSecond);
        ASSERT_TRUE(m_kServer.Ready());
        Register(m_kServer, u"Wanda");
    }

    // The game on an installation of the release, in its play menu (the
    // splash ended with Escape, "play" focused in the main menu).
    GameWindow& StartGame(const FileSet& rkInstalled)
    {
        m_pkGame = std::make_unique<GameWindow>(m_kServer.GetPort());
        InstallRelease(m_pkGame->Installation(), rkInstalled);
        EXPECT_TRUE(m_pkGame->Start({"-endowment", "demo", "-game", "game", "-nohash", "1", "-updatehost", m_kHost,
                                     "-publickey", SharedTestKey().m_kPublicKeyText}));
        EXPECT_TRUE(m_pkGame->WaitFor("window: running"));
        m_pkGame->Keys({"Escape"});
        EXPECT_TRUE(m_pkGame->WaitForDialog("mainmenu"));
        m_pkGame->Keys({"Return"});
        EXPECT_TRUE(m_pkGame->WaitForDialog("playmenu"));
        return *m_pkGame;
    }

    ScratchDirectory m_kScratch;
    std::unique_ptr<UpdateTestServer> m_pkUpdates;
    std::string m_kHost;
    std::unique_ptr<UpdateSite> m_pkSite;
    const FileSet m_kFirst{{"tracks/online.trk", TestBytes(1000, 1)}};
    FileSet m_kSecond = m_kFirst;
    LocalGameServer m_kServer;
    std::unique_ptr<GameWindow> m_pkGame;
};

TEST_F(OnlineWindow, TheUpdateCheckComesFirstAWrongPasswordIsRefusedThenQualifyingAndTournamentSignIn)
{
    GameWindow& kGame = StartGame(m_kFirst);
    ASSERT_FALSE(HasFailure());
    // "qualify": an update is wanted, so the Updater's box comes and no login.
    kGame.Keys({"Tab", "Return"});
    ASSERT_TRUE(kGame.WaitForDialog("updater_error"));
    EXPECT_EQ(std::string::npos, kGame.Log().find("gui: login opened"));
    kGame.Keys({"Tab", "Return"});
    ASSERT_TRUE(kGame.WaitForDialog("playmenu"));

    // Current now: the check gives the version hash, then the login, whose
    // password has the focus once the nickname is typed.
    InstallRelease(kGame.Installation(), m_kSecond);
    kGame.Keys({"Tab", "Return"});
    ASSERT_TRUE(kGame.WaitForDialog("login"));
    EXPECT_NE(std::string::npos, kGame.Log().find("setting version hash "));
    kGame.Type("Wanda");
    kGame.Keys({"Tab"});
    kGame.Type("wrong12");
    kGame.Keys({"Tab", "Return"});
    // The server's refusal in the network box; "cancel" leads back.
    ASSERT_TRUE(kGame.WaitFor("server answer: box networkbox (a text of the answer)"));
    kGame.Keys({"Tab", "Return"});
    ASSERT_TRUE(kGame.WaitForDialog("playmenu"));

    // The login again, the nickname kept and the password focused: signed in,
    // the server's welcome, then the track selection.
    kGame.Keys({"Tab", "Return"});
    ASSERT_TRUE(kGame.WaitForDialog("login"));
    kGame.Type("secret1");
    kGame.Keys({"Tab", "Return"});
    ASSERT_TRUE(kGame.WaitFor("server answer: box messagebox (a text of the answer)"));
    kGame.Keys({"Return"});
    ASSERT_TRUE(kGame.WaitForDialog("trackselection"));

    // The tournament from the play menu ("back" is two after the focused
    // "race"): signed in already, the server names tournament 7 on track 2,
    // and "okay" starts that race, which asks the server for its credit.
    kGame.Keys({"Tab", "Tab", "Return"});
    ASSERT_TRUE(kGame.WaitForDialog("playmenu"));
    kGame.Keys({"Tab", "Tab", "Return"});
    ASSERT_TRUE(kGame.WaitFor("server answer: box messagebox (a text of the answer)"));
    kGame.Keys({"Return"});
    ASSERT_TRUE(kGame.WaitFor("starting tournament 7 on track 2"));
    for (int i = 0; i < 500 && m_kServer.Count("credits") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(1, m_kServer.Count("credits"));
    kGame.Stop();
}

TEST_F(OnlineWindow, AQualifyingRaceStartedFromTheTrackSelectionGetsItsCredit)
{
    GameWindow& kGame = StartGame(m_kSecond);
    ASSERT_FALSE(HasFailure());
    kGame.Keys({"Tab", "Return"});
    ASSERT_TRUE(kGame.WaitForDialog("login"));
    kGame.Type("Wanda");
    kGame.Keys({"Tab"});
    kGame.Type("secret1");
    kGame.Keys({"Tab", "Return"});
    ASSERT_TRUE(kGame.WaitFor("server answer: box messagebox (a text of the answer)"));
    kGame.Keys({"Return"});
    ASSERT_TRUE(kGame.WaitForDialog("trackselection"));

    // The first track chosen (four before the focused "race"), then "race":
    // the qualifying race on track 1 loads and asks the server for its
    // credit.
    kGame.Keys({"Up", "Up", "Up", "Up", "Return", "Tab", "Tab", "Tab", "Tab", "Return"});
    ASSERT_TRUE(kGame.WaitForDialog("onlinetime"));
    for (int i = 0; i < 500 && m_kServer.Count("credits") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(1, m_kServer.Count("credits"));
    kGame.Stop();
}
