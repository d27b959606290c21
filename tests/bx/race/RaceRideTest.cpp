#include <gtest/gtest.h>

#include <vector>

#include "bx/physics/BikeP.h"
#include "bx/physics/TrackCurve.h"
#include "bx/physics/rig/RigTrack.h"
#include "bx/race/BikePC.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceCheckpointEvent.h"
#include "bx/race/RaceDataText.h"
#include "bx/race/RaceMode.h"
#include "bx/race/RaceStepArithmetic.h"
#include "bx/race/RaceStoppedEvent.h"
#include "bx/race/RegisterRaceFactories.h"
#include "bx/race/TrackAreaMap.h"

namespace {

struct Key
{
    int m_iStep;
    int m_iKey;
    bool m_bPressed;
};

struct RideResult
{
    int m_iState;
    int m_iTime;
    int m_iDistance;
    std::vector<int> m_kCheckpoints;
    int m_iMismatches;
    int m_iFalls;

    bool operator==(const RideResult&) const = default;
};

RideResult ResultOf(const RaceBike& rkBike)
{
    const RaceData& rkOwn = *rkBike.GetOwnRecord();
    RideResult kResult{rkOwn.m_iState, rkOwn.m_iTime, rkOwn.m_iDistance, {}, rkBike.GetReplayMismatchCount(),
                       rkBike.GetFallCount()};
    for (int i = 0; i < rkOwn.m_kCheckpointTimes.GetQuantity(); ++i)
        kResult.m_kCheckpoints.push_back(rkOwn.m_kCheckpointTimes[i]);
    return kResult;
}

// A recording that drives a bike with the keys: finished, with a recorded
// time far beyond any ride here, so that it never times out first.
Wm3::Pointer<RaceData> Script(const std::vector<Key>& rkKeys, int iTime = 600000)
{
    Wm3::Pointer<RaceData> spkScript = new RaceData(new PlayerData, 1, RaceData::Training, 7, false);
    for (const Key& rkKey : rkKeys)
        spkScript->m_spkKeyEvents->Push(rkKey.m_iStep, rkKey.m_iKey, rkKey.m_bPressed);
    spkScript->m_iState = RaceData::Finished;
    spkScript->m_iTime = iTime;
    return spkScript;
}

const std::vector<Key> kPedal = {{0, BikeP::CONTROL_ACCELERATE, true}};

// A race mode that keeps what it was handed, in order, and can remove the
// bikes from inside a handler.
class RecordingMode : public RaceMode
{
public:
    struct Delivered
    {
        bool m_bStopped;
        int m_iCheckpoint;
        int m_iRideTime;
    };

    void HandleEvent(const Wm3::Event& rkEvent) override
    {
        if (rkEvent.IsExactly(RaceCheckpointEvent::TYPE))
        {
            const auto& rkCheckpoint = static_cast<const RaceCheckpointEvent&>(rkEvent);
            m_kDelivered.push_back({false, rkCheckpoint.GetCheckpoint(), rkCheckpoint.GetBike()->GetRideTime()});
        }
        else if (rkEvent.IsExactly(RaceStoppedEvent::TYPE))
        {
            const auto& rkStopped = static_cast<const RaceStoppedEvent&>(rkEvent);
            m_kDelivered.push_back({true, -1, rkStopped.GetBike()->GetRideTime()});
        }
        if (m_bRemoveOnEvent)
            RemoveBikes();
    }

    std::vector<Delivered> m_kDelivered;
    bool m_bRemoveOnEvent = false;
};

// Off the track where x exceeds the limit.
class SideLimit : public TrackAreaMap
{
public:
    explicit SideLimit(float fLimit) : m_fLimit(fLimit) {}
    int GetFeature(float fX, float) const override { return fX > m_fLimit ? 0 : 255; }

private:
    float m_fLimit;
};

// Off the track in the band of z, until a bike has been thrown off once.
class OneShotGate : public TrackAreaMap
{
public:
    OneShotGate(float fZ0, float fZ1) : m_fZ0(fZ0), m_fZ1(fZ1) {}
    int GetFeature(float, float fZ) const override
    {
        if (m_bSprung || fZ < m_fZ0 || fZ > m_fZ1)
            return 255;
        m_bSprung = true;
        return 0;
    }

private:
    float m_fZ0;
    float m_fZ1;
    mutable bool m_bSprung = false;
};

class RaceRide : public testing::Test
{
protected:
    RaceRide() : m_kCourse(RigTrack::Course()), m_kFlat(RigTrack::Flat(0)) { RegisterRaceFactories(); }

    static Wm3::TArray<int> Lengths(const std::vector<int>& rkLengths)
    {
        Wm3::TArray<int> kArray;
        for (int iLength : rkLengths)
            kArray.Append(iLength);
        return kArray;
    }

    void SetCourse(RaceMode& rkMode)
    {
        rkMode.SetTrackLayout(1, RaceData::Training, &m_kCourse.GetWorld(), &m_kCourse.GetCurve(),
                              Lengths({150, 300, 450, 600, 750}), 10, nullptr);
    }

    void SetFlat(RaceMode& rkMode, const std::vector<int>& rkCheckpoints, const TrackAreaMap* pkArea = nullptr)
    {
        rkMode.SetTrackLayout(1, RaceData::Training, &m_kFlat.GetWorld(), &m_kFlat.GetCurve(),
                              Lengths(rkCheckpoints), 5, pkArea);
    }

    // A rider on the course: pedals from the start and steers toward the
    // centre line a few units ahead, one step per frame. Answers the keys.
    std::vector<Key> PilotCourse()
    {
        RaceMode kMode;
        SetCourse(kMode);
        Wm3::Pointer<RaceData> spkSource = Script({});
        RaceBike* pkBike = kMode.CreateBike(spkSource);
        kMode.StartClock();
        std::vector<Key> kKeys = kPedal;
        spkSource->m_spkKeyEvents->Push(0, BikeP::CONTROL_ACCELERATE, true);
        int iHeld = -1;
        while (pkBike->GetOwnRecord()->m_iState == RaceData::Running && kMode.GetRaceTime() < 150.0)
        {
            kMode.Update(RACE_STEP_LENGTH);
            const int iStep = static_cast<int>(pkBike->GetSystem().GetStepCount());
            if (iStep % 4 != 0)
                continue;
            const Wm3::Vector3d kP = pkBike->GetBike().GetPosition();
            const Wm3::Vector3d kF = pkBike->GetBike().GetOrientation().GetColumn(2);
            const float fAhead = static_cast<float>(pkBike->GetCurveLength()) + 8.0f;
            const Wm3::Vector3f kTarget = m_kCourse.GetCurve().GetPosition(fAhead);
            // Which side of the heading the target lies on.
            const double dSide = kF.Z() * (kTarget.X() - kP.X()) - kF.X() * (kTarget.Z() - kP.Z());
            const int iWanted = dSide > 0.3 ? BikeP::CONTROL_LEFT : dSide < -0.3 ? BikeP::CONTROL_RIGHT : -1;
            if (iWanted == iHeld)
                continue;
            std::vector<Key> kChange;
            if (iHeld >= 0)
                kChange.push_back({iStep, iHeld, false});
            if (iWanted >= 0)
                kChange.push_back({iStep, iWanted, true});
            for (const Key& rkKey : kChange)
            {
                spkSource->m_spkKeyEvents->Push(rkKey.m_iStep, rkKey.m_iKey, rkKey.m_bPressed);
                kKeys.push_back(rkKey);
            }
            iHeld = iWanted;
        }
        return kKeys;
    }

    // The keys replayed on the course at the frame time, beside a second
    // bike or not.
    RideResult RideCourse(const std::vector<Key>& rkKeys, double dFrame, bool bDeveloper, bool bSecondBike)
    {
        RaceMode kMode;
        kMode.SetDeveloper(bDeveloper);
        SetCourse(kMode);
        RaceBike* pkBike = kMode.CreateBike(Script(rkKeys));
        if (bSecondBike)
            kMode.CreateBike(Script(kPedal));
        kMode.StartClock();
        while (pkBike->GetOwnRecord()->m_iState == RaceData::Running && kMode.GetRaceTime() < 150.0)
            kMode.Update(dFrame);
        return ResultOf(*pkBike);
    }

    RigTrack m_kCourse;
    RigTrack m_kFlat;
};

TEST_F(RaceRide, ScriptedCourseRidePassesEveryCheckpointToTheFinish)
{
    const std::vector<Key> kKeys = PilotCourse();
    const RideResult kResult = RideCourse(kKeys, 0.016, false, false);
    EXPECT_EQ(kResult.m_iState, RaceData::Finished);
    ASSERT_EQ(kResult.m_kCheckpoints.size(), 5u);
    for (size_t i = 1; i < kResult.m_kCheckpoints.size(); ++i)
        EXPECT_LT(kResult.m_kCheckpoints[i - 1], kResult.m_kCheckpoints[i]);
    EXPECT_EQ(kResult.m_kCheckpoints.back(), kResult.m_iTime);
    EXPECT_GT(kResult.m_iDistance, 700);
    EXPECT_EQ(kResult.m_iMismatches, 0);

    // The same keys give the same ride whatever the frames, a second bike
    // or the developer's debug contacts.
    struct Case
    {
        double m_dFrame;
        bool m_bDeveloper;
        bool m_bSecondBike;
    };
    const Case akCase[] = {
        {0.5, false, false}, {2.0, false, false}, {0.016, true, false}, {2.0, true, false},
        {0.016, false, true}, {0.5, true, true},
    };
    for (const Case& rkCase : akCase)
        EXPECT_EQ(RideCourse(kKeys, rkCase.m_dFrame, rkCase.m_bDeveloper, rkCase.m_bSecondBike), kResult)
            << rkCase.m_dFrame << " developer " << rkCase.m_bDeveloper << " second bike " << rkCase.m_bSecondBike;
}

TEST_F(RaceRide, ARecordedRideReplaysFromItsTextToTheSameTimes)
{
    const std::vector<Key> kKeys = PilotCourse();
    RaceMode kMode;
    SetCourse(kMode);
    RaceBike* pkRider = kMode.CreateBike(Script(kKeys));
    kMode.StartClock();
    while (pkRider->GetOwnRecord()->m_iState == RaceData::Running && kMode.GetRaceTime() < 150.0)
        kMode.Update(0.016);
    ASSERT_EQ(pkRider->GetOwnRecord()->m_iState, RaceData::Finished);
    // The record as the live race leaves it: its own snapshots plus the
    // keys the rider pressed.
    Wm3::Pointer<RaceData> spkRecord = pkRider->GetOwnRecord();
    for (const Key& rkKey : kKeys)
        spkRecord->m_spkKeyEvents->Push(rkKey.m_iStep, rkKey.m_iKey, rkKey.m_bPressed);
    const RideResult kRecorded = ResultOf(*pkRider);
    ASSERT_GT(spkRecord->m_spkKeyEvents->GetStateQuantity(), 0);

    Wm3::String kText;
    ASSERT_TRUE(EncodeRaceData(kText, spkRecord));
    Wm3::Pointer<RaceData> spkGhost = DecodeRaceData(kText);
    ASSERT_TRUE(spkGhost);
    RaceMode kReplay;
    SetCourse(kReplay);
    RaceBike* pkGhost = kReplay.CreateBike(spkGhost);
    kReplay.StartClock();
    while (pkGhost->GetOwnRecord()->m_iState == RaceData::Running && kReplay.GetRaceTime() < 150.0)
        kReplay.Update(0.5);
    // Every stored snapshot matched.
    EXPECT_EQ(ResultOf(*pkGhost), kRecorded);
}

TEST_F(RaceRide, SnapshotsAreTakenEveryFiveHundredStepsFromStep499)
{
    struct Case
    {
        unsigned int m_uiSteps;
        int m_iSnapshots;
    };
    const Case akCase[] = {{498, 0}, {499, 1}, {500, 1}, {999, 2}};
    for (const Case& rkCase : akCase)
    {
        RaceMode kMode;
        SetFlat(kMode, {1000});
        RaceBike* pkBike = kMode.CreateBike(Script(kPedal));
        kMode.StartClock();
        kMode.Update((rkCase.m_uiSteps + 0.5) * RACE_STEP_LENGTH);
        EXPECT_EQ(pkBike->GetSystem().GetStepCount(), rkCase.m_uiSteps);
        EXPECT_EQ(pkBike->GetOwnRecord()->m_spkKeyEvents->GetStateQuantity(), rkCase.m_iSnapshots)
            << rkCase.m_uiSteps;
    }
}

TEST_F(RaceRide, TwoCheckpointsInOneStepAreTakenInConsecutiveSteps)
{
    RecordingMode kMode;
    SetFlat(kMode, {30, 30, 60});
    RaceBike* pkBike = kMode.CreateBike(Script(kPedal));
    kMode.StartClock();
    while (pkBike->GetOwnRecord()->m_iState == RaceData::Running && kMode.GetRaceTime() < 60.0)
        kMode.Update(0.05);
    const RideResult kResult = ResultOf(*pkBike);
    ASSERT_EQ(kResult.m_kCheckpoints.size(), 3u);
    // The second is taken in the next step; its time still points back at
    // the crossing.
    EXPECT_LE(kResult.m_kCheckpoints[1] - kResult.m_kCheckpoints[0], 1);
    EXPECT_GE(kResult.m_kCheckpoints[1] - kResult.m_kCheckpoints[0], -1);
    // Each event was delivered after its own step, the finish's stop last.
    ASSERT_EQ(kMode.m_kDelivered.size(), 4u);
    EXPECT_EQ(kMode.m_kDelivered[0].m_iCheckpoint, 0);
    EXPECT_EQ(kMode.m_kDelivered[1].m_iCheckpoint, 1);
    const int iApart = kMode.m_kDelivered[1].m_iRideTime - kMode.m_kDelivered[0].m_iRideTime;
    EXPECT_GE(iApart, 14);
    EXPECT_LE(iApart, 16);
    EXPECT_EQ(kMode.m_kDelivered[2].m_iCheckpoint, 2);
    EXPECT_TRUE(kMode.m_kDelivered[3].m_bStopped);
}

TEST_F(RaceRide, LeavingTheTrackAreaFallsAndRespawnsThirtyBackAfterThreeSeconds)
{
    const OneShotGate kGate(40.0f, 45.0f);
    RaceMode kMode;
    SetFlat(kMode, {150}, &kGate);
    RaceBike* pkBike = kMode.CreateBike(Script(kPedal));
    kMode.StartClock();
    int iFallTime = -1;
    int iRespawnTime = -1;
    float fFallZ = 0.0f;
    while (iRespawnTime < 0 && kMode.GetRaceTime() < 60.0)
    {
        kMode.Update(RACE_STEP_LENGTH);
        const bool bCrashed = pkBike->GetBike().IsCrashed();
        if (bCrashed && iFallTime < 0)
        {
            iFallTime = pkBike->GetRideTime();
            fFallZ = pkBike->GetLastPosition().Z();
        }
        if (!bCrashed && iFallTime >= 0)
            iRespawnTime = pkBike->GetRideTime();
    }
    ASSERT_GE(iFallTime, 0);
    ASSERT_GE(iRespawnTime, 0);
    EXPECT_EQ(pkBike->GetFallCount(), 1);
    EXPECT_GE(fFallZ, 39.5f);
    EXPECT_GE(iRespawnTime - iFallTime, 2999);
    EXPECT_LE(iRespawnTime - iFallTime, 3016);
    // Put back on the ground 30 units before the fall, along the line.
    const Wm3::Vector3d kP = pkBike->GetBike().GetPosition();
    EXPECT_NEAR(kP.Z(), fFallZ - 30.0f, 0.5);
    EXPECT_NEAR(kP.Y(), 0.0, 0.5);
    // The ride goes on to the finish.
    while (pkBike->GetOwnRecord()->m_iState == RaceData::Running && kMode.GetRaceTime() < 90.0)
        kMode.Update(0.25);
    EXPECT_EQ(pkBike->GetOwnRecord()->m_iState, RaceData::Finished);
    EXPECT_EQ(pkBike->GetFallCount(), 1);
}

TEST_F(RaceRide, AFallNearTheStartRespawnsAtTheLineStartAndWithoutGroundStaysOnTheLine)
{
    struct Case
    {
        bool m_bGround;
    };
    for (const Case& rkCase : {Case{true}, Case{false}})
    {
        // Off the track from the first step on.
        const SideLimit kEverywhere(-1000.0f);
        RaceMode kMode;
        kMode.SetTrackLayout(1, RaceData::Training, rkCase.m_bGround ? &m_kFlat.GetWorld() : nullptr,
                             &m_kFlat.GetCurve(), Lengths({150}), 5, &kEverywhere);
        RaceBike* pkBike = kMode.CreateBike(Script(kPedal));
        kMode.StartClock();
        kMode.Update(3.1);
        EXPECT_EQ(pkBike->GetFallCount(), 2) << rkCase.m_bGround;
        // Put back at curve length 0, on the ground or at the line itself.
        const Wm3::Vector3f kStart = m_kFlat.GetCurve().GetPosition(0.0f);
        const Wm3::Vector3d kP = pkBike->GetBike().GetPosition();
        EXPECT_NEAR(kP.Z(), kStart.Z(), 0.5) << rkCase.m_bGround;
        EXPECT_NEAR(kP.Y(), kStart.Y(), 0.5) << rkCase.m_bGround;
    }
}

TEST_F(RaceRide, ADivergedReplayOfAFinishedRideStopsFiveSecondsPastItsTime)
{
    RecordingMode kMode;
    SetFlat(kMode, {150});
    // Claims a finish at 2 s but never moves.
    RaceBike* pkBike = kMode.CreateBike(Script({}, 2000));
    kMode.StartClock();
    while (pkBike->GetOwnRecord()->m_iState != RaceData::Stopped && kMode.GetRaceTime() < 20.0)
        kMode.Update(0.1);
    EXPECT_EQ(pkBike->GetOwnRecord()->m_iState, RaceData::Stopped);
    EXPECT_FALSE(pkBike->IsActive());
    ASSERT_EQ(kMode.m_kDelivered.size(), 1u);
    EXPECT_TRUE(kMode.m_kDelivered[0].m_bStopped);
    EXPECT_GT(pkBike->GetRideTime() - 2000, RaceBike::RUNNING_TIME_OUT);
    EXPECT_LE(pkBike->GetRideTime() - 2000, RaceBike::RUNNING_TIME_OUT + 15);
}

TEST_F(RaceRide, AFinishedRecordKeepsItsTimeAndDistanceWhileTheBikeRollsOn)
{
    RaceMode kMode;
    SetFlat(kMode, {40});
    RaceBike* pkBike = kMode.CreateBike(Script(kPedal));
    kMode.StartClock();
    while (pkBike->GetOwnRecord()->m_iState == RaceData::Running && kMode.GetRaceTime() < 60.0)
        kMode.Update(0.05);
    ASSERT_EQ(pkBike->GetOwnRecord()->m_iState, RaceData::Finished);
    const RideResult kFinish = ResultOf(*pkBike);
    const double dZ = pkBike->GetBike().GetPosition().Z();
    kMode.Update(2.0);
    EXPECT_EQ(ResultOf(*pkBike), kFinish);
    EXPECT_EQ(kFinish.m_iTime, kFinish.m_kCheckpoints.back());
    EXPECT_GT(pkBike->GetRideTime(), kFinish.m_iTime + 1900);
    EXPECT_GT(pkBike->GetBike().GetPosition().Z(), dZ + 1.0);
}

TEST_F(RaceRide, RemovingTheBikesWhileEventsAreDeliveredEndsTheFrameSafely)
{
    RecordingMode kMode;
    kMode.m_bRemoveOnEvent = true;
    // Two checkpoints in one step queue two events for the same delivery.
    SetFlat(kMode, {20, 20, 150});
    kMode.CreateBike(Script(kPedal));
    kMode.CreateBike(Script(kPedal));
    kMode.StartClock();
    kMode.Update(30.0);
    EXPECT_EQ(kMode.GetBikeQuantity(), 0);
    ASSERT_EQ(kMode.m_kDelivered.size(), 1u);
    EXPECT_EQ(kMode.m_kDelivered[0].m_iCheckpoint, 0);
    kMode.Update(1.0);
}

TEST_F(RaceRide, ATrackWithoutCheckpointsRunsOn)
{
    RaceMode kMode;
    SetFlat(kMode, {});
    RaceBike* pkBike = kMode.CreateBike(Script(kPedal));
    kMode.StartClock();
    kMode.Update(10.0);
    EXPECT_EQ(pkBike->GetSystem().GetStepCount(), 666u);
    EXPECT_EQ(pkBike->GetOwnRecord()->m_iState, RaceData::Running);
    EXPECT_EQ(pkBike->GetOwnRecord()->m_iTime, RideTimeMs(666 * RACE_STEP_LENGTH));
    EXPECT_EQ(pkBike->GetOwnRecord()->m_kCheckpointTimes.GetQuantity(), 0);
    EXPECT_GT(pkBike->GetOwnRecord()->m_iDistance, 20);
}

}  // namespace
