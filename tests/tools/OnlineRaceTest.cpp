// The online qualifying race end to end: the real game program, headless and
// driven only by scripted key events, against the local game server. A
// registered rider signs in from the menus, races track 1 to the finish and
// sends the ride; a second rider then races the same track against that
// ride as its ghost.
#include "base/watchdog/WinWatchdogServer.h"
#include "bx/race/RegisterRaceFactories.h"
#include "platform/arbor/network/ClientCommand.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/os/Clock.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/OnlineRider.h"
#include "tests/support/RiderAccount.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tools/DemoInstallation.h"
#include "tests/tools/GameRun.h"
#include "tests/tools/LiveRaceScript.h"
#include "tools/race_runner/RunnerTrack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kFrameTime = 1.0 / 30.0;
// The frame of the accelerate key: the menus and the loading are done and
// the race waits on its start line well before it.
constexpr std::int64_t kStartFrame = 450;
// The server issues its credits counting up from this one: the first race's
// bike is seeded with it; the sent ride's answer holds the next game's
// credit, so the second race gets the one after.
constexpr int kFirstCredit = 1001;

// Key presses, each let go a frame later.
std::string Presses(const std::vector<std::pair<int, const char*>>& rkKeys)
{
    std::string kText;
    for (const auto& [iFrame, acKey] : rkKeys)
        kText += std::to_string(iFrame) + " press " + acKey + "\n" + std::to_string(iFrame + 1) + " release " + acKey +
                 "\n";
    return kText;
}

// From the main menu ("play" focused): play, qualify (the registered rider
// signs in at once), the server's welcome, then in the track selection the
// first track and "race". The ride follows, and after its finish the result
// pages are paged through to the ranking: the result, the server's two
// messages.
std::string OnlineRaceKeys(const LiveRaceScript& rkRide)
{
    std::string kText = Presses({{60, "Return"},
                                 {70, "Tab"},
                                 {75, "Return"},
                                 {100, "Return"},
                                 {120, "Up"},
                                 {125, "Up"},
                                 {130, "Up"},
                                 {135, "Up"},
                                 {140, "Return"},
                                 {145, "Tab"},
                                 {150, "Tab"},
                                 {155, "Tab"},
                                 {160, "Tab"},
                                 {170, "Return"}});
    kText += rkRide.Text;
    const int iFinish = static_cast<int>(rkRide.FinishFrame);
    kText += Presses({{iFinish + 30, "Return"}, {iFinish + 45, "Return"}, {iFinish + 60, "Return"}});
    return kText;
}

// Two riders with accounts on the server (password "secret1"), both admitted
// before; the first is active. The ghost choice is the best ride of the
// ranking, as the ghost dialog keeps it.
std::string TwoRiders(const char* acActive)
{
    std::string kText = std::string("<profiles active=\"") + acActive + "\">";
    for (const char* acNick : {"Anna", "Ben"})
        kText += std::string("<profile name=\"") + acNick + "\"><player nickname=\"" + acNick + "\" password=\"" +
                 RiderAccount::PASSWORD_HASH + "\" registered=\"1\"/><selected ghostmode=\"1\"/></profile>";
    return kText + "</profiles>";
}

// A time as the ranking shows it (minutes in two places).
std::string RaceTime(int iMs)
{
    char acText[32];
    std::snprintf(acText, sizeof(acText), "%2d:%02d.%03d", iMs / 60000, iMs / 1000 % 60, iMs % 1000);
    return acText;
}

// The exit code of the last game that ended with one other than 0.
int s_iFailedExit = 0;

void RecordFailedExit(const Wm3::String&, const Wm3::String&, int iCode, const Wm3::String&)
{
    s_iFailedExit = iCode;
}

class OnlineRace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterRaceFactories();
        ASSERT_TRUE(m_kServer.Ready());
        for (const char16_t* acNick : {u"Anna", u"Ben"})
        {
            OnlineRider kRider(m_kServer, acNick);
            ASSERT_FALSE(HasFailure());
        }
        CopyDemoInstallation(m_kScratch);
        m_kScratch.Write("game/SystemConfig.xml", "<systemconfig><attribute name=\"gameserverport\" selected=\"" +
                                                      std::to_string(m_kServer.GetPort()) +
                                                      "\"/></systemconfig>");
        // The game started as its updater starts it: under a watchdog that
        // hands it the version hash of the installation.
        ::setenv("XDG_RUNTIME_DIR", (m_kScratch / "run").c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
        ::setenv("DISPLAY", "", 1);
        m_kWatchdog.Start("updater", "", &RecordFailedExit);
        m_kWatchdog.SetParameter("versionhash", RiderAccount::CLIENT_HASH);
    }

    // Runs the game for the ride's frames with the key script; the lines of
    // its log.
    std::vector<std::string> Race(const char* acActive, const LiveRaceScript& rkRide)
    {
        std::filesystem::remove(m_kScratch / "game/game.log");
        m_kScratch.Write("game/ProfileConfig.xml", TwoRiders(acActive));
        const std::string kScript = m_kScratch.Write("keys.txt", OnlineRaceKeys(rkRide));
        const std::string kOptions = "-edition 1 -language en -initialmode menumode -headless " +
                                     std::to_string(rkRide.FinishFrame + 90) + " -frametime " +
                                     LiveRaceScript::FrameTimeOption(kFrameTime) + " -inputscript " + kScript;
        m_kWatchdog.SetParameter("commandline", kOptions.c_str());
        const std::string kDirectory = "-wdir " + (m_kScratch / "game");
        s_iFailedExit = 0;
        EXPECT_TRUE(m_kWatchdog.Execute("game", GAME_PROGRAM, kDirectory.c_str(), "game.log"));
        const std::int64_t iDeadline = Os::MonotonicMilliseconds() + 60000;
        while (m_kWatchdog.Poll() && Os::MonotonicMilliseconds() < iDeadline)
            Os::SleepMilliseconds(5);
        EXPECT_LT(Os::MonotonicMilliseconds(), iDeadline) << "the game did not end";
        EXPECT_EQ(s_iFailedExit, 0) << "the game ended with an error";
        return ReadLogMessages(m_kScratch / "game/game.log");
    }

    // The server's ranking of track 1, asked by a rider of its own:
    // "rank,name,time,...".
    std::string ServerRanking()
    {
        OnlineRider kAsker(m_kServer, u"Asker");
        auto* pkRequest = new Wm3::ClientRequest;
        pkRequest->AddCommand("getranking");
        pkRequest->AddParameter("track", 1);
        pkRequest->AddParameter("maxquantity", 9);
        const Wm3::Pointer<Wm3::ClientRequest> pkAnswered = kAsker.Exchange(pkRequest);
        const Wm3::ClientCommand* pkCommand = pkAnswered->GetCommand(0, "getranking");
        return pkCommand && pkCommand->GetResponseColumnQuantity() > 0
                   ? std::string(static_cast<const char*>(pkCommand->GetResponseColumn(0)))
                   : std::string();
    }

    LocalGameServer m_kServer{{"--first-credit", std::to_string(kFirstCredit)}};
    ScratchDirectory m_kScratch;
    Wm3::WinWatchdogServer m_kWatchdog;
};

TEST_F(OnlineRace, AQualifyingRideIsSentRankedAndRacedAsTheNextRidersGhostToTheSameTimes)
{
    std::string kError;
    std::unique_ptr<RunnerTrack> pkTrack = RunnerTrack::Load(GetInstalledDirectory().c_str(), false, "1", kError);
    ASSERT_TRUE(pkTrack) << kError;
    const LiveRaceScript kAnna = LiveRaceScript::Make(*pkTrack, kFrameTime, kStartFrame, 0, 0, kFirstCredit);
    const LiveRaceScript kBen = LiveRaceScript::Make(*pkTrack, kFrameTime, kStartFrame, 0, 0, kFirstCredit + 2);
    ASSERT_TRUE(kAnna.Finished && kBen.Finished) << "the rider did not reach the finish";

    const std::vector<std::string> kFirst = Race("Anna", kAnna);
    EXPECT_EQ(LoggedCheckpoints(kFirst, "player"), kAnna.Checkpoints);
    EXPECT_TRUE(LoggedCheckpoints(kFirst, "ghost").empty());
    EXPECT_TRUE(Logged(kFirst, "ride sent: " + std::to_string(kAnna.Time) + " ms, 1 ranking entries"));
    EXPECT_TRUE(Logged(kFirst, "result page 3 of 3: ranking"));
    EXPECT_TRUE(Logged(kFirst, "ranking row 0: 1 Anna " + RaceTime(kAnna.Time)));
    EXPECT_EQ(m_kServer.Count("credits"), 2);
    EXPECT_EQ(m_kServer.Count("rides"), 1);
    EXPECT_EQ(ServerRanking(), "1,Anna," + std::to_string(kAnna.Time));

    // Ben's race gets Anna's ride as its ghost with its credit: the ghost
    // passes every checkpoint at Anna's time, Ben at his own.
    const std::vector<std::string> kSecond = Race("Ben", kBen);
    EXPECT_TRUE(Logged(kSecond, "racing against the ghost of Anna"));
    EXPECT_EQ(LoggedCheckpoints(kSecond, "ghost"), kAnna.Checkpoints);
    EXPECT_EQ(LoggedCheckpoints(kSecond, "player"), kBen.Checkpoints);
    const bool bBenFirst = kBen.Time < kAnna.Time;
    const std::string kAnnaRow = " Anna " + RaceTime(kAnna.Time);
    const std::string kBenRow = " Ben " + RaceTime(kBen.Time);
    EXPECT_TRUE(Logged(kSecond, "ranking row 0: 1" + (bBenFirst ? kBenRow : kAnnaRow)));
    EXPECT_TRUE(Logged(kSecond, "ranking row 1: 2" + (bBenFirst ? kAnnaRow : kBenRow)));
    EXPECT_EQ(m_kServer.Count("rides"), 2);
    const std::string kAnnaEntry = "Anna," + std::to_string(kAnna.Time);
    const std::string kBenEntry = "Ben," + std::to_string(kBen.Time);
    EXPECT_EQ(ServerRanking(), "1," + (bBenFirst ? kBenEntry + ",2," + kAnnaEntry : kAnnaEntry + ",2," + kBenEntry));
}

}  // namespace
