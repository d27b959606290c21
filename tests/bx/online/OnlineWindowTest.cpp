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

}  // namespace

TEST(OnlineWindow, TheUpdateCheckComesFirstAWrongPasswordIsRefusedThenQualifyingAndTournamentSignIn)
{
    const char* acDisplay = std::getenv("DISPLAY");
    if (!acDisplay || !*acDisplay)
        GTEST_SKIP() << "no display: run under xvfb-run";
    ScratchDirectory kScratch;
    const std::string kSite = kScratch / "site";
    std::filesystem::create_directories(kSite);
    UpdateTestServer kUpdates(kSite);
    ASSERT_GT(kUpdates.GetPort(), 0);
    const std::string kHost = "127.0.0.1:" + std::to_string(kUpdates.GetPort());
    UpdateSite kSiteFiles(kSite, kHost, SharedTestKey());
    const FileSet kFirst{{"tracks/online.trk", TestBytes(1000, 1)}};
    FileSet kSecond = kFirst;
    kSecond["tracks/extra.trk"] = TestBytes(2000, 2);
    kSiteFiles.AddVersion(kFirst);
    kSiteFiles.AddVersion(kSecond);
    LocalGameServer kServer;
    ASSERT_TRUE(kServer.Ready());
    {
        Wm3::Network kNetwork;
        kNetwork.SetServer("127.0.0.1", kServer.GetPort(), LocalGameServer::PATH);
        AnswerRecorder kAnswers;
        Wm3::Pointer<Wm3::ClientRequest> pkRequest = RiderAccount::NewRegistration(u"Wanda");
        ASSERT_TRUE(kNetwork.Send(pkRequest, nullptr, nullptr));
        ASSERT_TRUE(kAnswers.Pump(kNetwork, 1));
        ASSERT_EQ(0, pkRequest->GetError());
    }

    GameWindow kGame(kServer.GetPort());
    InstallRelease(kGame.Installation(), kFirst);
    ASSERT_TRUE(kGame.Start({"-endowment", "demo", "-game", "game", "-nohash", "1", "-updatehost", kHost,
                             "-publickey", SharedTestKey().m_kPublicKeyText}));
    // The splash ends on Escape; "play" has the main menu's focus.
    ASSERT_TRUE(kGame.WaitFor("window: running"));
    kGame.Keys({"Escape"});
    ASSERT_TRUE(kGame.WaitForDialog("mainmenu"));
    kGame.Keys({"Return"});
    ASSERT_TRUE(kGame.WaitForDialog("playmenu"));

    // "qualify": an update is wanted, so the Updater's box comes and no login.
    kGame.Keys({"Tab", "Return"});
    ASSERT_TRUE(kGame.WaitForDialog("updater_error"));
    EXPECT_EQ(std::string::npos, kGame.Log().find("gui: login opened"));
    kGame.Keys({"Tab", "Return"});
    ASSERT_TRUE(kGame.WaitForDialog("playmenu"));

    // Current now: the check gives the version hash, then the login, whose
    // password has the focus once the nickname is typed.
    InstallRelease(kGame.Installation(), kSecond);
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
    for (int i = 0; i < 500 && kServer.Count("credits") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(1, kServer.Count("credits"));
    kGame.Stop();
}
