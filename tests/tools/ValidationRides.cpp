/*
 * Plays both sides of the validation tests: riders who send rides to the local game server, and a
 * headless mode that judges them. Submit asks for a new game, hands its credit to a callback that
 * records the ride, and sends the resulting text and time; the kinds of ride differ in what that
 * callback does. StartValidation and RunUntil then run the mode and gather its verdicts for
 * comparison with the table in EachKindVerdicts, which has to change together with SubmitEachKind.
 */
#include "tests/tools/ValidationRides.h"

#include "bx/race/LiveRaceAnswers.h"
#include "bx/race/PlayerData.h"
#include "bx/race/RaceDataText.h"
#include "bx/race/StateRaceGetGames.h"
#include "bx/race/StateRaceSetChecked.h"
#include "tests/support/OnlineRider.h"
#include "tests/tools/DemoInstallation.h"
#include "tools/race_runner/HeadlessValidation.h"
#include "tools/race_runner/RaceRunner.h"
#include "tools/race_runner/RunnerTrack.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace ValidationRides {

void Submit(const LocalGameServer& rkServer, const LiveRaceRequests::Race& rkRace, const std::u16string& rkNick,
            const std::function<Wm3::String(int iCredit, int& riTime)>& fnRecord)
{
    OnlineRider kRider(rkServer, rkNick);
    const auto kGame = LiveRaceAnswers::ReadNewGame(*kRider.Exchange(LiveRaceRequests::NewGame(rkRace)));
    // A failed ASSERT_ leaves Submit alone: nothing is sent, the caller goes on, and the test
    // counts as failed.
    ASSERT_TRUE(kGame.HasGame);
    // Stays 0 when fnRecord does not set it, as when Elsewhere finds no second track.
    int iTime = 0;
    const Wm3::String kText = fnRecord(kGame.Credit, iTime);
    const auto kSent = LiveRaceAnswers::ReadSendGame(
        *kRider.Exchange(LiveRaceRequests::SendGame(rkRace, {kGame.Credit, kText, iTime}, false)));
    ASSERT_GE(kSent.Found, LiveRaceAnswers::SEND_GAME_NEEDED);
}

Wm3::String Ride(RunnerTrack& rkTrack, int iRaceType, int iCredit, int& riTime, const std::u16string& rkRider)
{
    const RaceResult kRide = RunScriptedRace(rkTrack, iRaceType, iCredit);
    // ASSERT_ cannot be used in a function that returns a value, so a ride that fails here is
    // still encoded and returned.
    EXPECT_EQ(kRide.m_iState, RaceData::Finished);
    riTime = kRide.m_iTime;
    // The name has to be set before the encoding below to get into the text. Without rkRider the
    // record keeps the player name it has.
    if (!rkRider.empty() && kRide.m_spkRecord->m_spkPlayer)
        kRide.m_spkRecord->m_spkPlayer->m_kName = rkRider;
    Wm3::String kText;
    EXPECT_TRUE(EncodeRaceData(kText, kRide.m_spkRecord));
    return kText;
}

namespace {

LiveRaceRequests::Race Qualifying(const RunnerTrack& rkTrack)
{
    return {1, rkTrack.GetId(), -1, 0, u""};
}

}  // namespace

void SubmitHonest(const LocalGameServer& rkServer, RunnerTrack& rkTrack, const std::u16string& rkNick)
{
    // The captured references stay valid because Submit calls the function before it returns.
    Submit(rkServer, Qualifying(rkTrack), rkNick, [&rkTrack, &rkNick](int iCredit, int& riTime) {
        return Ride(rkTrack, RaceData::Qualifying, iCredit, riTime, rkNick);
    });
}

void SubmitEachKind(const LocalGameServer& rkServer, RunnerTrack& rkTrack)
{
    const LiveRaceRequests::Race kRace = Qualifying(rkTrack);
    SubmitHonest(rkServer, rkTrack, u"Honest");
    SubmitHonest(rkServer, rkTrack, u"Fair");
    Submit(rkServer, kRace, u"Edited", [&rkTrack](int iCredit, int& riTime) {
        const Wm3::String kText = Ride(rkTrack, RaceData::Qualifying, iCredit, riTime);
        // Only the time sent beside the text changes: a ride of 61000 ms is announced as 60999,
        // while the text still holds the ride as it was.
        riTime -= 1;
        return kText;
    });
    // A whole ride with the right credit, but on another track than the one kRace names, so it
    // does not reach the forest's finish line.
    Submit(rkServer, kRace, u"Elsewhere", [](int iCredit, int& riTime) {
        std::string kError;
        const Wm3::TArray<int> kIds = LoadDemoAppConfig()->GetTrackIds();
        std::unique_ptr<RunnerTrack> pkOther;
        // Stops at the first track that loads and is not the forest; reset() empties the pointer
        // so that the search goes on.
        for (int i = 0; i < kIds.GetQuantity() && !pkOther; ++i)
        {
            pkOther = RunnerTrack::Load(GetInstalledDirectory().c_str(), false, std::to_string(kIds[i]), kError);
            if (pkOther && pkOther->GetName() == "forest")
                pkOther.reset();
        }
        EXPECT_NE(pkOther, nullptr) << "the demo has a second track";
        return pkOther ? Ride(*pkOther, RaceData::Qualifying, iCredit, riTime) : Wm3::String("");
    });
    Submit(rkServer, kRace, u"Truncated", [&rkTrack](int iCredit, int& riTime) {
        const Wm3::String kText = Ride(rkTrack, RaceData::Qualifying, iCredit, riTime);
        // Keeps the first half, rounded down, so 1001 characters leave 500. The time sent is still
        // that of the full ride.
        return Wm3::String(kText.GetLength() / 2, kText);
    });
    Submit(rkServer, kRace, u"Forger", [&rkTrack](int iCredit, int& riTime) {
        // The ride is recorded with the issued credit plus one while Submit sends the issued one,
        // say 41 in the record and 40 beside it.
        return Ride(rkTrack, RaceData::Qualifying, iCredit + 1, riTime);
    });
    // The ride itself is sound, but it is a tournament ride sent to the qualifying race.
    Submit(rkServer, kRace, u"Tourist", [&rkTrack](int iCredit, int& riTime) {
        return Ride(rkTrack, RaceData::Tournament, iCredit, riTime);
    });
}

const std::vector<Verdict>& EachKindVerdicts()
{
    // The tests compare these comments exactly, punctuation included. Being static, the table
    // outlives every reference handed out.
    static const std::vector<Verdict> s_kVerdicts = {
        {u"Honest", 2, u"finaltime ok"},
        {u"Fair", 2, u"finaltime ok"},
        {u"Edited", -1, u"finaltime not equal"},
        {u"Elsewhere", -1, u"finishline not reached!"},
        {u"Truncated", -1, u"invalid racedata"},
        {u"Forger", -1, u"invalid credit"},
        {u"Tourist", -1, u"invalid racetype"},
    };
    return s_kVerdicts;
}

std::unique_ptr<HeadlessValidation> StartValidation(RunnerTrack& rkTrack, int iPort)
{
    auto pkRun = std::make_unique<HeadlessValidation>(rkTrack, "127.0.0.1", iPort, LocalGameServer::PATH, -1);
    // The account must already be on the server, made by an OnlineRider of this nick or contained
    // in a copied store.
    pkRun->Start({1, "de", u"Checker", RiderAccount::PASSWORD_HASH, RiderAccount::CLIENT_HASH});
    return pkRun;
}

bool RunUntil(HeadlessValidation& rkRun, const std::function<bool()>& fnDone, Reported& rkReported, double dSeconds)
{
    const auto kEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(dSeconds);
    const Wm3::ModeState* pkLast = nullptr;
    // The condition is tested before the limit and before each frame, so one that already holds
    // runs no frame and succeeds even with no time left.
    while (!fnDone())
    {
        if (std::chrono::steady_clock::now() > kEnd)
            return false;
        rkRun.RunFrame();
        const Wm3::ModeState* pkState = rkRun.GetMode().GetState();
        // Counts the change into the reporting state and not the frames spent there: a report that
        // waits ten frames for its answer counts once.
        if (pkState != pkLast && pkState && pkState->IsDerived(StateRaceSetChecked::TYPE))
        {
            const auto* pkChecked = static_cast<const StateRaceSetChecked*>(pkState);
            rkReported.Verdicts[pkChecked->GetNick()] = {pkChecked->GetNick(), pkChecked->GetLevel(),
                                                         pkChecked->GetComment()};
            ++rkReported.Reports;
        }
        pkLast = pkState;
    }
    return true;
}

bool AsksForRides(HeadlessValidation& rkRun)
{
    return rkRun.GetMode().GetState() == static_cast<Wm3::ModeState*>(rkRun.GetMode().GetGamesState());
}

}  // namespace ValidationRides
