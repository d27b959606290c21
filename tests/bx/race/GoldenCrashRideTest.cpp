/*
 * Rides the scripted crash and checks that it comes out the same every time. RideCrashRide replays
 * the script step by step, hashing bike and rider and noting the crash, the rider's slide and the
 * moment the bike is up again. The second test rides live, passes the record through its text form
 * and replays it as a ghost at several frame lengths. In both, the mode gets its track before a
 * bike is created, and the clock starts after that.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bx/physics/RiderP.h"
#include "bx/race/BikePC.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceStepArithmetic.h"
#include "bx/race/RegisterRaceFactories.h"
#include "tests/bx/physics/PhysicsTestSupport.h"
#include "tests/bx/race/CrashRide.h"

namespace {

// SHA-256 over the bike's 36-byte snapshot and the thrown rider's position
// after each step of the crash ride. Every build of the game must reproduce
// it: a change of the bike's part is a change of the ride contract.
const char* const kGoldenDigest = "c6727c4be2cf53f446ea5489ec269e2237843313985384a3d2226d2b6ba551fd";

// What one ride of the crash ride went through.
struct CrashRideTrace
{
    std::string m_kDigest;
    // -1 means that it has not happened yet; 0 would be a possible ride time.
    int m_iCrashTime = -1;
    int m_iUpTime = -1;
    Wm3::Vector3d m_kThrownFrom;
    Wm3::Vector3d m_kBikeAtCrash;
    bool m_bRiderActiveWhileCrashed = true;
    bool m_bRiderRestedOnTheGround = false;
    double m_dRiderTravel = 0.0;
    bool m_bRiderStillAfterUp = true;
    int m_iState = RaceData::Running;
    int m_iFalls = 0;
    int m_iTime = 0;
};

// The crash ride replayed from its script, one step per frame.
CrashRideTrace RideCrashRide()
{
    // Runs on every call, and the tests call it repeatedly in one process, so registering again
    // must do no harm.
    RegisterRaceFactories();
    CrashRide kRide;
    RaceMode kMode;
    kRide.SetTrack(kMode);
    RaceBike* pkRaceBike = kMode.CreateBike(kRide.Script());
    kMode.StartClock();
    BikeP& rkBike = pkRaceBike->GetBike();
    RiderP& rkRider = *rkBike.GetRider();
    CrashRideTrace kTrace;
    SnapshotDigest kDigest;
    unsigned int uiSteps = 0;
    Wm3::Vector3d kRiderAtUp;
    while (pkRaceBike->GetOwnRecord()->m_iState == RaceData::Running && kMode.GetRaceTime() < CrashRide::TIME_LIMIT)
    {
        kMode.Update(RACE_STEP_LENGTH);
        // A frame that ran no step must not add the same state again: the digest takes one entry
        // per step, the bike before the rider.
        if (pkRaceBike->GetSystem().GetStepCount() == uiSteps)
            continue;
        uiSteps = pkRaceBike->GetSystem().GetStepCount();
        kDigest.Add(rkBike);
        kDigest.AddRider(rkBike);
        if (rkBike.IsCrashed())
        {
            if (kTrace.m_iCrashTime < 0)
            {
                kTrace.m_iCrashTime = pkRaceBike->GetRideTime();
                kTrace.m_kThrownFrom = rkRider.GetPosition();
                kTrace.m_kBikeAtCrash = rkBike.GetPosition();
            }
            // Starts true and is combined with each crashed step, so a single inactive step makes
            // it false for good.
            kTrace.m_bRiderActiveWhileCrashed = kTrace.m_bRiderActiveWhileCrashed && rkRider.IsActive();
            // Overwritten rather than combined: the rider may still slide at first, and what
            // counts is the last crashed step before the bike is up.
            kTrace.m_bRiderRestedOnTheGround = rkRider.IsOnGround() && rkRider.GetVelocity().Length() < 0.05;
        }
        else if (kTrace.m_iCrashTime >= 0)
        {
            if (kTrace.m_iUpTime < 0)
            {
                kTrace.m_iUpTime = pkRaceBike->GetRideTime();
                kRiderAtUp = rkRider.GetNextPosition();
                kTrace.m_dRiderTravel = (kRiderAtUp - kTrace.m_kThrownFrom).Length();
            }
            // The position is compared exactly, without a tolerance: once the bike is up, the
            // rider must not move at all.
            kTrace.m_bRiderStillAfterUp =
                kTrace.m_bRiderStillAfterUp && !rkRider.IsActive() && rkRider.GetNextPosition() == kRiderAtUp;
        }
    }
    kTrace.m_kDigest = kDigest.Finish();
    kTrace.m_iState = pkRaceBike->GetOwnRecord()->m_iState;
    kTrace.m_iFalls = pkRaceBike->GetFallCount();
    kTrace.m_iTime = pkRaceBike->GetOwnRecord()->m_iTime;
    return kTrace;
}

}  // namespace

TEST(GoldenCrashRide, TheRiderIsThrownOffTheBikeGetsUpAndTheRaceGoesOnWithTheFrozenDigest)
{
    const CrashRideTrace kTrace = RideCrashRide();
    EXPECT_EQ(kTrace.m_kDigest, kGoldenDigest);

    ASSERT_GE(kTrace.m_iCrashTime, 0);
    ASSERT_GE(kTrace.m_iUpTime, 0);
    EXPECT_EQ(kTrace.m_iFalls, 1);
    // Thrown from above the crashed body, it falls, slides and comes to rest
    // on the ground while the bike lies; then it stays where it lay.
    EXPECT_NEAR(kTrace.m_kThrownFrom.Y() - kTrace.m_kBikeAtCrash.Y(), 0.6, 1e-9);
    EXPECT_TRUE(kTrace.m_bRiderActiveWhileCrashed);
    EXPECT_TRUE(kTrace.m_bRiderRestedOnTheGround);
    EXPECT_GT(kTrace.m_dRiderTravel, 1.0);
    EXPECT_TRUE(kTrace.m_bRiderStillAfterUp);
    // Up again three seconds later, then on to the finish.
    EXPECT_GE(kTrace.m_iUpTime - kTrace.m_iCrashTime, 2999);
    // Both times are noted only after a step has run, so the difference may stray a little from
    // 3000.
    EXPECT_LE(kTrace.m_iUpTime - kTrace.m_iCrashTime, 3016);
    EXPECT_EQ(kTrace.m_iState, RaceData::Finished);

    // A second ride in the same process must give the same digest, which shows any state carried
    // over from the first.
    EXPECT_EQ(RideCrashRide().m_kDigest, kTrace.m_kDigest);
}

TEST(CrashRideReplay, ARecordedRideWithAFallReplaysAsAGhostToTheSameTimesAndSnapshots)
{
    RegisterRaceFactories();
    CrashRide kRide;
    Wm3::Pointer<RaceData> spkRecord;
    unsigned int uiRecordedSteps = 0;
    {
        RaceMode kMode;
        kRide.SetTrack(kMode);
        RaceBike* pkRider = kMode.CreatePlayerBike(new PlayerData, RaceData::Training, CrashRide::GetCredit(), false);
        kMode.StartClock();
        while (pkRider->GetOwnRecord()->m_iState == RaceData::Running && kMode.GetRaceTime() < CrashRide::TIME_LIMIT)
        {
            kRide.Press(*pkRider);
            kMode.Update(RACE_STEP_LENGTH);
        }
        ASSERT_EQ(pkRider->GetFallCount(), 1);
        // The smart pointer keeps the record alive after the mode is destroyed at the end of this
        // block.
        spkRecord = pkRider->GetOwnRecord();
        // Press sets the controls directly on the bike, so the same keys are added to the record
        // here, before it is encoded for the ghost.
        kRide.AppendKeys(*spkRecord);
        uiRecordedSteps = pkRider->GetSystem().GetStepCount();
    }
    ASSERT_EQ(spkRecord->m_iState, RaceData::Finished);
    Wm3::String kText;
    ASSERT_TRUE(RaceMode::EncodeRaceData(kText, spkRecord));
    const Wm3::Pointer<RaceData> spkGhost = RaceMode::DecodeRaceData(kText);
    ASSERT_TRUE(spkGhost);

    // Half a second covers many steps in one frame. The times must still match, so the outcome may
    // depend on the steps but not on how frames group them.
    for (double dFrame : {RACE_STEP_LENGTH, 1.0 / 60.0, 0.5})
    {
        SCOPED_TRACE(dFrame);
        RaceMode kMode;
        kRide.SetTrack(kMode);
        RaceBike* pkGhost = kMode.CreateBike(spkGhost);
        kMode.StartClock();
        while (pkGhost->GetOwnRecord()->m_iState == RaceData::Running && kMode.GetRaceTime() < CrashRide::TIME_LIMIT)
            kMode.Update(dFrame);
        const RaceData& rkReplayed = *pkGhost->GetOwnRecord();
        EXPECT_EQ(rkReplayed.m_iState, RaceData::Finished);
        EXPECT_EQ(rkReplayed.m_iTime, spkRecord->m_iTime);
        ASSERT_EQ(rkReplayed.m_kCheckpointTimes.GetQuantity(), spkRecord->m_kCheckpointTimes.GetQuantity());
        for (int i = 0; i < rkReplayed.m_kCheckpointTimes.GetQuantity(); ++i)
            EXPECT_EQ(rkReplayed.m_kCheckpointTimes[i], spkRecord->m_kCheckpointTimes[i]);
        EXPECT_EQ(pkGhost->GetFallCount(), 1);
        // Every snapshot the recording took (one before the fall, one after
        // getting up), compared and the same.
        EXPECT_EQ(pkGhost->GetReplayCheckCount(),
                  static_cast<int>((std::min(pkGhost->GetSystem().GetStepCount(), uiRecordedSteps) + 1) /
                                   RACE_SNAPSHOT_INTERVAL));
        // Makes sure that the zero mismatches below come from real comparisons.
        EXPECT_GE(pkGhost->GetReplayCheckCount(), 2);
        EXPECT_EQ(pkGhost->GetReplayMismatchCount(), 0);
    }
}
