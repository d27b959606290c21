/*
 * Rides one track in the local runner, passes the ride as text through a game server started for
 * this test, and replays what comes back. The first rider needs a credit from a new-game answer
 * before the ride can be sent, and the second rider's new-game answer carries that ride as ghost
 * text. The recorded result is the yardstick for both the ranking and the replay.
 */
#include "tests/tools/DemoInstallation.h"

#include "bx/race/LiveRaceAnswers.h"
#include "bx/race/LiveRaceRequests.h"
#include "bx/race/RaceDataText.h"
#include "platform/arbor/network/ClientRequest.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/OnlineRider.h"
#include "tools/race_runner/RaceRunner.h"
#include "tools/race_runner/RunnerTrack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Wm3::ClientRequest;
using Wm3::Pointer;

TEST(OnlineRide, ARiddenRideSentToTheServerReplaysAsAnotherRidersGhostToTheSameTimes)
{
    LocalGameServer kServer;
    ASSERT_TRUE(kServer.Ready());
    std::string kError;
    std::unique_ptr<RunnerTrack> pkTrack = RunnerTrack::Load(GetInstalledDirectory().c_str(), false, "forest", kError);
    ASSERT_NE(pkTrack, nullptr) << kError;
    const RaceResult kRide = RunScriptedRace(*pkTrack);
    ASSERT_EQ(kRide.m_iState, RaceData::Finished);
    Wm3::String kText;
    ASSERT_TRUE(EncodeRaceData(kText, kRide.m_spkRecord));

    // The rider gets a game, sends the ride and sees it in the ranking.
    OnlineRider kRider(kServer, u"Forester");
    const LiveRaceRequests::Race kRace = {1, pkTrack->GetId(), -1, 0, u""};
    const auto kGame = LiveRaceAnswers::ReadNewGame(*kRider.Exchange(LiveRaceRequests::NewGame(kRace)));
    ASSERT_TRUE(kGame.HasGame);
    const auto kSent = LiveRaceAnswers::ReadSendGame(
        *kRider.Exchange(LiveRaceRequests::SendGame(kRace, {kGame.Credit, kText, kRide.m_iTime}, false)));
    ASSERT_GE(kSent.Found, LiveRaceAnswers::SEND_GAME_NEEDED);
    // Stops the test unless there is exactly one rank, since the names and times are indexed at 0
    // right after.
    ASSERT_EQ(kSent.Ranks, (std::vector<int>{1}));
    EXPECT_EQ(kSent.Names[0], u"Forester");
    EXPECT_EQ(kSent.Times[0], kRide.m_iTime);

    // Another rider asks for the best ride as ghost; it replays to the same
    // times, every snapshot matching.
    OnlineRider kOther(kServer, u"Second");
    // Differs from the first request in the fourth field alone, 1 instead of 0, so the ghost comes
    // from the same track.
    const LiveRaceRequests::Race kWithGhost = {1, pkTrack->GetId(), -1, 1, u""};
    const auto kGhost = LiveRaceAnswers::ReadNewGame(*kOther.Exchange(LiveRaceRequests::NewGame(kWithGhost)));
    ASSERT_TRUE(kGhost.HasGhost);
    const Pointer<RaceData> spkGhost = DecodeRaceData(kGhost.GhostText);
    ASSERT_NE(spkGhost, nullptr);
    const RaceResult kReplay = RunRecordedRace(*pkTrack, spkGhost, 0.016);
    EXPECT_EQ(kReplay.m_iState, RaceData::Finished);
    EXPECT_EQ(kReplay.m_iTime, kRide.m_iTime);
    EXPECT_EQ(kReplay.m_kCheckpoints, kRide.m_kCheckpoints);
    // Without this a replay that compared no snapshot at all would also report 0 mismatches.
    EXPECT_GT(kReplay.m_iChecks, 0);
    EXPECT_EQ(kReplay.m_iMismatches, 0);
}

}  // namespace
