/*
 * Runs the validation mode against a local game server and checks what it decides about rides.
 * Rides go in through simulated riders, a headless mode logged in as the checker fetches and
 * judges them, and RunUntil steps that mode frame by frame while it gathers the verdicts in
 * m_kReported. What the server kept is then read back as its ranking. The tests cover one ride of
 * each kind, server faults in the middle of a run, and several processes sharing the work.
 */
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
#include "tests/tools/ValidationRides.h"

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
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_pkTrack
        // without checking it again.
        ASSERT_NE(m_pkTrack, nullptr) << kError;
        // This rider is gone when SetUp returns. What the tests use is the account it leaves on
        // the server, which StartValidation logs in to under the same nick.
        OnlineRider kChecker(m_kServer, u"Checker");
    }

    void SubmitHonest(const std::u16string& rkNick) { ValidationRides::SubmitHonest(m_kServer, *m_pkTrack, rkNick); }

    // Verdicts add up in m_kReported over all calls within a test; a test that wants only new ones
    // has to clear them first.
    bool RunUntil(HeadlessValidation& rkRun, const std::function<bool()>& fnDone, double dSeconds = 60.0)
    {
        return ValidationRides::RunUntil(rkRun, fnDone, m_kReported, dSeconds);
    }

    std::unique_ptr<HeadlessValidation> StartValidation()
    {
        return ValidationRides::StartValidation(*m_pkTrack, m_kServer.GetPort());
    }

    // The nicks of the track's ranking, best first.
    std::vector<std::u16string> RankedNicks()
    {
        OnlineRider kReader(m_kServer, u"Reader");
        auto* pkRequest = new ClientRequest;
        pkRequest->AddCommand("getranking");
        pkRequest->AddParameter("track", m_pkTrack->GetId());
        pkRequest->AddParameter("weather", 1);
        // No test here submits more than seven rides, so twenty leaves room for all of them.
        pkRequest->AddParameter("maxquantity", 20);
        const Pointer<ClientRequest> spkAnswer = kReader.Exchange(pkRequest);
        std::vector<std::u16string> kNicks;
        const Wm3::ClientCommand* pkCommand = spkAnswer->GetCommand(0);
        // An answer without a command or column gives an empty list, which then fails the callers'
        // checks of size or nicks.
        if (!pkCommand || pkCommand->GetResponseColumnQuantity() < 1)
            return kNicks;
        const auto kFields = Wm3::Tokenize(pkCommand->GetResponseColumnW(0).c_str(), u',');
        // The column is one flat comma-separated list with three fields to an entry and the nick
        // second, so nine fields give the nicks at indexes 1, 4 and 7.
        for (int i = 1; i < kFields.GetQuantity(); i += 3)
            kNicks.push_back(kFields[i]);
        return kNicks;
    }

    LocalGameServer m_kServer;
    std::unique_ptr<RunnerTrack> m_pkTrack;
    // A ride judged twice shows as Reports above Verdicts.size(). The fault test empties only
    // Verdicts, so Reports runs on over its rounds.
    ValidationRides::Reported m_kReported;
};

TEST_F(ValidationModeTest, EachSubmittedRideGetsItsVerdictAndOnlyHonestRidesStayRanked)
{
    ValidationRides::SubmitEachKind(m_kServer, *m_pkTrack);

    // Capturing starts before the mode does, so the counts below include its first lines.
    LogCapture kLog;
    const auto pkRun = StartValidation();
    // Seven nicks, one for each ride of SubmitEachKind. A verdict is gathered when the mode enters
    // its reporting state, so the last report may still be under way here.
    ASSERT_TRUE(RunUntil(*pkRun, [this] { return m_kReported.Verdicts.size() == 7; }));
    // The report of the last verdict is answered before the mode asks again.
    ASSERT_TRUE(RunUntil(*pkRun, [&] { return ValidationRides::AsksForRides(*pkRun); }));

    for (const ValidationRides::Verdict& rkExpected : ValidationRides::EachKindVerdicts())
    {
        SCOPED_TRACE(std::string(rkExpected.Nick.begin(), rkExpected.Nick.end()));
        // This check has to come first: operator[] would insert an empty verdict for a nick that
        // was never reported.
        ASSERT_EQ(m_kReported.Verdicts.count(rkExpected.Nick), 1u);
        EXPECT_EQ(m_kReported.Verdicts[rkExpected.Nick].Level, rkExpected.Level);
        EXPECT_EQ(m_kReported.Verdicts[rkExpected.Nick].Comment, rkExpected.Comment);
    }
    // Each ride was judged once, and every removal logged.
    EXPECT_EQ(m_kReported.Reports, 7);
    // Seven rides less the two honest ones leave five removals.
    EXPECT_EQ(kLog.Count("REMOVING FROM RANKING: "), 5u);
    EXPECT_TRUE(kLog.Contains("REMOVING FROM RANKING: Forger, -1, comment invalid credit"));

    std::vector<std::u16string> kRanked = RankedNicks();
    // Sorting leaves open which of the two kept rides ranks first.
    std::sort(kRanked.begin(), kRanked.end());
    EXPECT_EQ(kRanked, (std::vector<std::u16string>{u"Fair", u"Honest"}));
}

TEST_F(ValidationModeTest, AServerFaultIsLoggedAndTheModeGoesOnToJudgeTheRide)
{
    // Switches is the JSON sent to the server, Logged the text that must appear once the mode has
    // met the fault.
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
        // The counter gives RiderA to RiderF, one unjudged ride a round. Earlier rounds' rides are
        // already judged, so the next verdict belongs to this nick.
        const std::u16string kNick = u"Rider" + std::u16string(1, static_cast<char16_t>(u'A' + iRider++));
        // The ride is sent before the fault is switched on, so the fault meets the validation mode
        // and not the submission.
        SubmitHonest(kNick);
        ASSERT_TRUE(m_kServer.SetFaults(R"({"reset": true})"));
        ASSERT_TRUE(m_kServer.SetFaults(rkFault.Switches));
        LogCapture kLog;
        const auto pkRun = StartValidation();
        ASSERT_TRUE(RunUntil(*pkRun, [&] { return kLog.Contains(rkFault.Logged); }, 20.0));
        // Without the fault the mode judges the ride; a verdict whose report
        // failed left it unchecked, so it is judged again.
        m_kReported.Verdicts.clear();
        ASSERT_TRUE(m_kServer.SetFaults(R"({"reset": true})"));
        // The map was emptied above, so this waits for a verdict gathered since, even in the
        // setcheckedgame round, where one was gathered before the report failed.
        ASSERT_TRUE(RunUntil(*pkRun, [this] { return !m_kReported.Verdicts.empty(); }, 20.0));
        EXPECT_EQ(m_kReported.Verdicts[kNick].Comment, u"finaltime ok");
        // Once the mode asks for rides again its report has been answered, so this ride does not
        // come back in the next round.
        ASSERT_TRUE(RunUntil(*pkRun, [&] { return ValidationRides::AsksForRides(*pkRun); }));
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
    // With all six rides judged, one reported by two processes would raise this to seven.
    EXPECT_EQ(kResult.Reports, 6);
    EXPECT_EQ(kResult.Kept, 6);
    EXPECT_EQ(RankedNicks().size(), 6u);
}

}  // namespace
