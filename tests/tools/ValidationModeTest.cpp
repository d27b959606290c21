#include "tests/tools/DemoInstallation.h"

#include "bx/race/LiveRaceAnswers.h"
#include "bx/race/LiveRaceRequests.h"
#include "bx/race/RaceDataText.h"
#include "bx/race/StateRaceGetGames.h"
#include "bx/race/StateRaceSetChecked.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/text/Tokens.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OnlineRider.h"
#include "tools/race_runner/HeadlessValidation.h"
#include "tools/race_runner/RaceRunner.h"
#include "tools/race_runner/RunnerTrack.h"
#include "tools/race_runner/ValidationProcesses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using Wm3::ClientRequest;
using Wm3::Pointer;

struct Verdict
{
    int Level = 0;
    std::u16string Comment;
};

// The local game server with the checker's account, the forest track, and
// a headless validation mode that logs in as the checker.
class ValidationModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_kServer.Ready());
        std::string kError;
        m_pkTrack = RunnerTrack::Load(GetInstalledDirectory().c_str(), false, "forest", kError);
        ASSERT_NE(m_pkTrack, nullptr) << kError;
        OnlineRider kChecker(m_kServer, u"Checker");
        m_kRace = {1, m_pkTrack->GetId(), -1, 0, u""};
    }

    // The rider's ride: a new game's credit, the ride recorded by fnRecord
    // for that credit, sent with the time fnTime makes of its own.
    void Submit(const std::u16string& rkNick, const std::function<Wm3::String(int iCredit, int& riTime)>& fnRecord)
    {
        OnlineRider kRider(m_kServer, rkNick);
        const auto kGame = LiveRaceAnswers::ReadNewGame(*kRider.Exchange(LiveRaceRequests::NewGame(m_kRace)));
        ASSERT_TRUE(kGame.HasGame);
        int iTime = 0;
        const Wm3::String kText = fnRecord(kGame.Credit, iTime);
        const auto kSent = LiveRaceAnswers::ReadSendGame(
            *kRider.Exchange(LiveRaceRequests::SendGame(m_kRace, {kGame.Credit, kText, iTime}, false)));
        ASSERT_GE(kSent.Found, LiveRaceAnswers::SEND_GAME_NEEDED);
    }

    // The scripted ride on the track as a race of the type with the credit.
    static Wm3::String Ride(RunnerTrack& rkTrack, int iRaceType, int iCredit, int& riTime)
    {
        const RaceResult kRide = RunScriptedRace(rkTrack, iRaceType, iCredit);
        EXPECT_EQ(kRide.m_iState, RaceData::Finished);
        riTime = kRide.m_iTime;
        Wm3::String kText;
        EXPECT_TRUE(EncodeRaceData(kText, kRide.m_spkRecord));
        return kText;
    }

    void SubmitHonest(const std::u16string& rkNick)
    {
        Submit(rkNick, [this](int iCredit, int& riTime) {
            return Ride(*m_pkTrack, RaceData::Qualifying, iCredit, riTime);
        });
    }

    // Frames of the validation mode until fnDone or the wall-time limit;
    // every verdict reported meanwhile is kept by nick.
    bool RunUntil(HeadlessValidation& rkRun, const std::function<bool()>& fnDone, double dSeconds = 60.0)
    {
        const auto kEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(dSeconds);
        const Wm3::ModeState* pkLast = nullptr;
        while (!fnDone())
        {
            if (std::chrono::steady_clock::now() > kEnd)
                return false;
            rkRun.RunFrame();
            const Wm3::ModeState* pkState = rkRun.GetMode().GetState();
            if (pkState != pkLast && pkState && pkState->IsDerived(StateRaceSetChecked::TYPE))
            {
                const auto* pkChecked = static_cast<const StateRaceSetChecked*>(pkState);
                m_kVerdicts[pkChecked->GetNick()] = {pkChecked->GetLevel(), pkChecked->GetComment()};
                ++m_iReports;
            }
            pkLast = pkState;
        }
        return true;
    }

    static bool AsksForRides(HeadlessValidation& rkRun)
    {
        return rkRun.GetMode().GetState() == static_cast<Wm3::ModeState*>(rkRun.GetMode().GetGamesState());
    }

    std::unique_ptr<HeadlessValidation> StartValidation()
    {
        auto pkRun = std::make_unique<HeadlessValidation>(*m_pkTrack, "127.0.0.1", m_kServer.GetPort(),
                                                          LocalGameServer::PATH, -1);
        pkRun->Start({1, "de", u"Checker", RiderAccount::PASSWORD_HASH, RiderAccount::CLIENT_HASH});
        return pkRun;
    }

    // The nicks of the track's ranking, best first.
    std::vector<std::u16string> RankedNicks()
    {
        OnlineRider kReader(m_kServer, u"Reader");
        auto* pkRequest = new ClientRequest;
        pkRequest->AddCommand("getranking");
        pkRequest->AddParameter("track", m_pkTrack->GetId());
        pkRequest->AddParameter("weather", 1);
        pkRequest->AddParameter("maxquantity", 20);
        const Pointer<ClientRequest> spkAnswer = kReader.Exchange(pkRequest);
        std::vector<std::u16string> kNicks;
        const Wm3::ClientCommand* pkCommand = spkAnswer->GetCommand(0);
        if (!pkCommand || pkCommand->GetResponseColumnQuantity() < 1)
            return kNicks;
        const auto kFields = Wm3::Tokenize(pkCommand->GetResponseColumnW(0).c_str(), u',');
        for (int i = 1; i < kFields.GetQuantity(); i += 3)
            kNicks.push_back(kFields[i]);
        return kNicks;
    }

    LocalGameServer m_kServer;
    std::unique_ptr<RunnerTrack> m_pkTrack;
    LiveRaceRequests::Race m_kRace;
    std::map<std::u16string, Verdict> m_kVerdicts;
    int m_iReports = 0;
};

TEST_F(ValidationModeTest, EachSubmittedRideGetsItsVerdictAndOnlyHonestRidesStayRanked)
{
    SubmitHonest(u"Honest");
    SubmitHonest(u"Fair");
    Submit(u"Edited", [this](int iCredit, int& riTime) {
        const Wm3::String kText = Ride(*m_pkTrack, RaceData::Qualifying, iCredit, riTime);
        riTime -= 1;
        return kText;
    });
    Submit(u"Elsewhere", [](int iCredit, int& riTime) {
        std::string kError;
        const Wm3::TArray<int> kIds = LoadDemoAppConfig()->GetTrackIds();
        std::unique_ptr<RunnerTrack> pkOther;
        for (int i = 0; i < kIds.GetQuantity() && !pkOther; ++i)
        {
            pkOther = RunnerTrack::Load(GetInstalledDirectory().c_str(), false, std::to_string(kIds[i]), kError);
            if (pkOther && pkOther->GetName() == "forest")
                pkOther.reset();
        }
        EXPECT_NE(pkOther, nullptr) << "the demo has a second track";
        return pkOther ? Ride(*pkOther, RaceData::Qualifying, iCredit, riTime) : Wm3::String("");
    });
    Submit(u"Truncated", [this](int iCredit, int& riTime) {
        const Wm3::String kText = Ride(*m_pkTrack, RaceData::Qualifying, iCredit, riTime);
        return Wm3::String(kText.GetLength() / 2, kText);
    });
    Submit(u"Forger", [this](int iCredit, int& riTime) {
        return Ride(*m_pkTrack, RaceData::Qualifying, iCredit + 1, riTime);
    });
    Submit(u"Tourist", [this](int iCredit, int& riTime) {
        return Ride(*m_pkTrack, RaceData::Tournament, iCredit, riTime);
    });

    LogCapture kLog;
    const auto pkRun = StartValidation();
    ASSERT_TRUE(RunUntil(*pkRun, [this] { return m_kVerdicts.size() == 7; }));
    // The report of the last verdict is answered before the mode asks again.
    ASSERT_TRUE(RunUntil(*pkRun, [&] { return AsksForRides(*pkRun); }));

    const std::map<std::u16string, Verdict> kExpected = {
        {u"Honest", {2, u"finaltime ok"}},
        {u"Fair", {2, u"finaltime ok"}},
        {u"Edited", {-1, u"finaltime not equal"}},
        {u"Elsewhere", {-1, u"finishline not reached!"}},
        {u"Truncated", {-1, u"invalid racedata"}},
        {u"Forger", {-1, u"invalid credit"}},
        {u"Tourist", {-1, u"invalid racetype"}},
    };
    for (const auto& [kNick, kVerdict] : kExpected)
    {
        SCOPED_TRACE(std::string(kNick.begin(), kNick.end()));
        ASSERT_EQ(m_kVerdicts.count(kNick), 1u);
        EXPECT_EQ(m_kVerdicts[kNick].Level, kVerdict.Level);
        EXPECT_EQ(m_kVerdicts[kNick].Comment, kVerdict.Comment);
    }
    // Each ride was judged once, and every removal logged.
    EXPECT_EQ(m_iReports, 7);
    EXPECT_EQ(kLog.Count("REMOVING FROM RANKING: "), 5u);
    EXPECT_TRUE(kLog.Contains("REMOVING FROM RANKING: Forger, -1, comment invalid credit"));

    std::vector<std::u16string> kRanked = RankedNicks();
    std::sort(kRanked.begin(), kRanked.end());
    EXPECT_EQ(kRanked, (std::vector<std::u16string>{u"Fair", u"Honest"}));
}

TEST_F(ValidationModeTest, AServerFaultIsLoggedAndTheModeGoesOnToJudgeTheRide)
{
    struct Fault
    {
        const char* Switches;
        const char* Logged;
    };
    const Fault akFaults[] = {
        {R"({"garbage": true})", "getgames failed"},
        {R"({"nothing": true})", "getgames failed"},
        {R"({"drop": true})", "getgames failed"},
        {R"({"few_columns": ["getuncheckedgames", 0]})", "getuncheckedgames answered without columns"},
        {R"({"few_columns": ["getuncheckedgames", 1]})", "the last column is no ride count"},
        {R"({"fail": ["setcheckedgame", 5]})", "setcheckedgame failed"},
    };
    int iRider = 0;
    for (const Fault& rkFault : akFaults)
    {
        SCOPED_TRACE(rkFault.Switches);
        const std::u16string kNick = u"Rider" + std::u16string(1, static_cast<char16_t>(u'A' + iRider++));
        SubmitHonest(kNick);
        ASSERT_TRUE(m_kServer.SetFaults(R"({"reset": true})"));
        ASSERT_TRUE(m_kServer.SetFaults(rkFault.Switches));
        LogCapture kLog;
        const auto pkRun = StartValidation();
        ASSERT_TRUE(RunUntil(*pkRun, [&] { return kLog.Contains(rkFault.Logged); }, 20.0));
        // Without the fault the mode judges the ride; a verdict whose report
        // failed left it unchecked, so it is judged again.
        m_kVerdicts.clear();
        ASSERT_TRUE(m_kServer.SetFaults(R"({"reset": true})"));
        ASSERT_TRUE(RunUntil(*pkRun, [this] { return !m_kVerdicts.empty(); }, 20.0));
        EXPECT_EQ(m_kVerdicts[kNick].Comment, u"finaltime ok");
        ASSERT_TRUE(RunUntil(*pkRun, [&] { return AsksForRides(*pkRun); }));
    }
    EXPECT_EQ(RankedNicks().size(), 6u);
}

TEST_F(ValidationModeTest, SeveralValidationProcessesShareOneServerAndJudgeEachRideOnce)
{
    const std::u16string akNicks[] = {u"Ann", u"Bob", u"Cid", u"Dan", u"Eve", u"Fay"};
    for (const std::u16string& rkNick : akNicks)
        SubmitHonest(rkNick);
    const ValidationProcesses::Result kResult =
        ValidationProcesses::Run(*m_pkTrack, m_kServer.GetPort(), LocalGameServer::PATH, 3, u"Checker",
                                 RiderAccount::PASSWORD_HASH, RiderAccount::CLIENT_HASH);
    EXPECT_TRUE(kResult.Completed);
    EXPECT_EQ(kResult.Reports, 6);
    EXPECT_EQ(kResult.Kept, 6);
    EXPECT_EQ(RankedNicks().size(), 6u);
}

}  // namespace
