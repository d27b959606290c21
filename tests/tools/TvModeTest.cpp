#include "bx/race/RaceBike.h"
#include "bx/race/RaceData.h"
#include "bx/race/RaceTvMode.h"
#include "bx/race/StateRaceTvGetGhost.h"
#include "bx/race/StateRaceTvMenu.h"
#include "bx/race/StateRaceTvReplay.h"
#include "bx/race/PlayerData.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/network/Network.h"
#include "platform/arbor/network/Session.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OnlineRider.h"
#include "tests/tools/DemoInstallation.h"
#include "tests/tools/ValidationRides.h"
#include "tools/race_runner/RunnerTrack.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The TV mode of the forest track without a window, logged in as the
// viewer, against the local game server.
class TvApplication : public Wm3::ArkApplication
{
public:
    TvApplication(RunnerTrack& rkTrack, int iPort)
        : m_kSession(&m_kNetwork), m_kMode(m_kSession, -1)
    {
        m_kMode.SetLogin({1, "de", u"Viewer", RiderAccount::PASSWORD_HASH, RiderAccount::CLIENT_HASH});
        m_kNetwork.SetServer("127.0.0.1", iPort, LocalGameServer::PATH);
        m_kMode.SetTrackLayout(rkTrack.GetId(), RaceData::Qualifying, &rkTrack.GetTrack().GetWorld(),
                               &rkTrack.GetTrack().GetCurve(), rkTrack.GetCheckpoints(), rkTrack.GetStartPosition(),
                               &rkTrack.GetArea());
        SetMode(&m_kMode);
        m_kMode.StartRace();
    }
    ~TvApplication() override { SetMode(nullptr); }

    void NotifyShutdown(int) override {}

    // One frame of dFrameTime seconds; while a job waits for the server, the
    // frame first waits up to 10 ms for the answer.
    void RunFrame(double dFrameTime)
    {
        if (m_kMode.GetState() && m_kMode.GetState()->IsDerived(StateRaceTvGetGhost::TYPE))
            m_kNetwork.WaitForAnswer(10);
        m_kNetwork.Update(this);
        m_kMode.Update(dFrameTime);
    }

    RaceTvMode& GetMode() { return m_kMode; }

private:
    Wm3::Network m_kNetwork;
    Wm3::Session m_kSession;
    RaceTvMode m_kMode;
};

// A replay as the mode shows it: the player names of its two rides (empty
// for none).
using Pair = std::pair<std::u16string, std::u16string>;

std::u16string PlayerName(const RaceData* pkRecord)
{
    return pkRecord && pkRecord->m_spkPlayer ? pkRecord->m_spkPlayer->m_kName : std::u16string();
}

class TvModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_kServer.Ready());
        std::string kError;
        m_pkTrack = RunnerTrack::Load(GetInstalledDirectory().c_str(), false, "forest", kError);
        ASSERT_NE(m_pkTrack, nullptr) << kError;
        OnlineRider kViewer(m_kServer, u"Viewer");
    }

    // Frames until fnDone or the limit (false then); the pairs replayed
    // meanwhile, in order.
    bool RunUntil(TvApplication& rkApp, const std::function<bool()>& fnDone, int iFrames = 100000)
    {
        const Wm3::ModeState* pkLast = rkApp.GetMode().GetState();
        for (int i = 0; i < iFrames && !fnDone(); ++i)
        {
            rkApp.RunFrame(0.04);
            const Wm3::ModeState* pkState = rkApp.GetMode().GetState();
            StateRaceTvReplay* pkReplay = rkApp.GetMode().GetReplayState();
            if (pkState != pkLast && pkState == pkReplay)
            {
                m_kReplays.push_back({PlayerName(pkReplay->GetRecord()), PlayerName(pkReplay->GetGhostRecord())});
                m_dReplayStart = rkApp.GetMode().GetRaceTime();
            }
            // A replay that ends has run its first ride to the ride's end.
            if (pkState != pkLast && pkLast == pkReplay)
            {
                EXPECT_GE(rkApp.GetMode().GetRaceTime() - m_dReplayStart,
                          pkReplay->GetRecord()->m_iTime / 1000.0 - 0.02);
            }
            pkLast = pkState;
        }
        return fnDone();
    }

    static bool InMenu(TvApplication& rkApp)
    {
        return rkApp.GetMode().GetState() == static_cast<Wm3::ModeState*>(rkApp.GetMode().GetMenuState());
    }

    LocalGameServer m_kServer;
    std::unique_ptr<RunnerTrack> m_pkTrack;
    std::vector<Pair> m_kReplays;
    double m_dReplayStart = 0.0;
};

TEST_F(TvModeTest, ABatchReplaysTheRankedPairsAtTheFixedStepUntilTheirRidesEndThenShowsTheMenu)
{
    for (const char16_t* acNick : {u"Ann", u"Bob", u"Cid"})
        ValidationRides::SubmitHonest(m_kServer, *m_pkTrack, acNick);
    const std::vector<std::u16string> kRanked = ValidationRides::RankedNicks(m_kServer, *m_pkTrack);
    ASSERT_EQ(kRanked.size(), 3u);

    TvApplication kApp(*m_pkTrack, m_kServer.GetPort());
    RaceTvMode& rkMode = kApp.GetMode();
    ASSERT_TRUE(InMenu(kApp));
    // The menu holds the race still.
    const double dMenuTime = rkMode.GetRaceTime();
    kApp.RunFrame(0.04);
    EXPECT_EQ(rkMode.GetRaceTime(), dMenuTime);

    rkMode.RunBatch();
    EXPECT_EQ(rkMode.GetJobQuantity(), 2);
    // Each replay advances the race by 1/200 s a frame, whatever the frame
    // time, and ends when its first ride does.
    ASSERT_TRUE(RunUntil(kApp, [&] { return rkMode.GetState() == rkMode.GetReplayState(); }));
    EXPECT_EQ(rkMode.GetFrameName(), "track" + std::to_string(m_pkTrack->GetId()) + "_tournament-1_rank1_");
    const double dStart = rkMode.GetRaceTime();
    for (int i = 0; i < 10; ++i)
        kApp.RunFrame(0.5);
    EXPECT_NEAR(rkMode.GetRaceTime() - dStart, 10 * 0.005, 1e-9);
    EXPECT_EQ(rkMode.GetBikeQuantity(), 2);
    EXPECT_EQ(rkMode.GetCameraBike(), rkMode.GetReplayState()->GetBike());

    ASSERT_TRUE(RunUntil(kApp, [&] { return InMenu(kApp); }));
    const std::vector<Pair> kExpected = {
        {kRanked[0], kRanked[1]}, {kRanked[1], kRanked[0]}, {kRanked[2], kRanked[1]}};
    EXPECT_EQ(m_kReplays, kExpected);
    EXPECT_FALSE(rkMode.IsRecording());
}

TEST_F(TvModeTest, AJobWithoutItsFirstRideIsSkippedAndOneWithoutTheSecondReplaysOneBike)
{
    // One ride: rank 1 has no second ride, ranks 2 and 3 have no first.
    ValidationRides::SubmitHonest(m_kServer, *m_pkTrack, u"Ann");
    TvApplication kApp(*m_pkTrack, m_kServer.GetPort());
    RaceTvMode& rkMode = kApp.GetMode();
    LogCapture kLog;
    rkMode.RunBatch();
    ASSERT_TRUE(RunUntil(kApp, [&] { return rkMode.GetState() == rkMode.GetReplayState(); }));
    EXPECT_EQ(rkMode.GetBikeQuantity(), 1);
    ASSERT_TRUE(RunUntil(kApp, [&] { return InMenu(kApp); }));
    EXPECT_EQ(m_kReplays, (std::vector<Pair>{{u"Ann", u""}}));
    EXPECT_EQ(kLog.Count("getghost: no ride at rank"), 2u);

    // A server that fails the request skips every job; pressing "batch"
    // twice queues six.
    ASSERT_TRUE(m_kServer.SetFaults(R"({"fail": ["getghost", 5]})"));
    rkMode.RunBatch();
    rkMode.RunBatch();
    EXPECT_EQ(rkMode.GetJobQuantity(), 5);
    ASSERT_TRUE(RunUntil(kApp, [&] { return InMenu(kApp); }));
    EXPECT_EQ(m_kReplays.size(), 1u);
}

}  // namespace
