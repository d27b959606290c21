#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bx/physics/BikeP.h"
#include "bx/physics/TrackCurve.h"
#include "bx/physics/rig/RigTrack.h"
#include "bx/race/BikePC.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceCheckpointEvent.h"
#include "bx/race/RaceMode.h"
#include "bx/race/RaceStepArithmetic.h"
#include "bx/race/RaceStoppedEvent.h"
#include "bx/race/RegisterRaceFactories.h"
#include "bx/race/TrackAreaMap.h"
#include "tests/support/LogCapture.h"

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
    int m_iChecks;
    int m_iMismatches;
    int m_iFalls;

    bool operator==(const RideResult&) const = default;
};

RideResult ResultOf(const RaceBike& rkBike)
{
    const RaceData& rkOwn = *rkBike.GetOwnRecord();
    RideResult kResult{rkOwn.m_iState,
                       rkOwn.m_iTime,
                       rkOwn.m_iDistance,
                       {},
                       rkBike.GetReplayCheckCount(),
                       rkBike.GetReplayMismatchCount(),
                       rkBike.GetFallCount()};
    for (int i = 0; i < rkOwn.m_kCheckpointTimes.GetQuantity(); ++i)
        kResult.m_kCheckpoints.push_back(rkOwn.m_kCheckpointTimes[i]);
    return kResult;
}

// The credit (noise seed) of every ride here.
constexpr int kCredit = 7;

// A recording that drives a bike with the keys: finished, with a recorded
// time far beyond any ride here, so that it never times out first.
Wm3::Pointer<RaceData> Script(const std::vector<Key>& rkKeys, int iTime = 600000)
{
    Wm3::Pointer<RaceData> spkScript = new RaceData(new PlayerData, 1, RaceData::Training, kCredit, false);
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

    // A live rider on the course: pedals from the start and steers toward
    // the centre line a few units ahead, one step per frame. Answers the
    // keys, each for the step it took effect in.
    std::vector<Key> PilotCourse()
    {
        RaceMode kMode;
        SetCourse(kMode);
        RaceBike* pkBike = kMode.CreatePlayerBike(new PlayerData, RaceData::Training, kCredit, false);
        kMode.StartClock();
        std::vector<Key> kKeys = kPedal;
        pkBike->GetBike().SetControl(BikeP::CONTROL_ACCELERATE, true);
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
            // Pressed now, they act from the next step on, as a recorded
            // event of that step does.
            for (const Key& rkKey : kChange)
            {
                pkBike->GetBike().SetControl(rkKey.m_iKey, rkKey.m_bPressed);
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

    // The keys ridden live on the course, one step per frame, to the finish:
    // the record as the live race leaves it (its own snapshots plus the keys
    // the rider pressed) and the ride's result. Keeps the ride's steps.
    RideResult RecordCourse(const std::vector<Key>& rkKeys, Wm3::Pointer<RaceData>& rspkRecord)
    {
        RaceMode kMode;
        SetCourse(kMode);
        RaceBike* pkRider = kMode.CreatePlayerBike(new PlayerData, RaceData::Training, kCredit, false);
        kMode.StartClock();
        size_t uiNext = 0;
        while (pkRider->GetOwnRecord()->m_iState == RaceData::Running && kMode.GetRaceTime() < 150.0)
        {
            const int iStep = static_cast<int>(pkRider->GetSystem().GetStepCount());
            for (; uiNext < rkKeys.size() && rkKeys[uiNext].m_iStep == iStep; ++uiNext)
                pkRider->GetBike().SetControl(rkKeys[uiNext].m_iKey, rkKeys[uiNext].m_bPressed);
            kMode.Update(RACE_STEP_LENGTH);
        }
        rspkRecord = pkRider->GetOwnRecord();
        for (const Key& rkKey : rkKeys)
            rspkRecord->m_spkKeyEvents->Push(rkKey.m_iStep, rkKey.m_iKey, rkKey.m_bPressed);
        m_uiRecordedSteps = pkRider->GetSystem().GetStepCount();
        return ResultOf(*pkRider);
    }

    // The record replayed as a ghost on the course at the frame time until
    // its ride ends; answers its result and the steps it took.
    RideResult ReplayCourse(const RaceData* pkRecord, double dFrame, unsigned int& ruiSteps)
    {
        RaceMode kMode;
        SetCourse(kMode);
        RaceBike* pkGhost = kMode.CreateBike(pkRecord);
        kMode.StartClock();
        while (pkGhost->GetOwnRecord()->m_iState == RaceData::Running && kMode.GetRaceTime() < 150.0)
            kMode.Update(dFrame);
        ruiSteps = pkGhost->GetSystem().GetStepCount();
        return ResultOf(*pkGhost);
    }

    static Wm3::String TextOf(RaceData* pkRecord)
    {
        Wm3::String kText;
        EXPECT_TRUE(RaceMode::EncodeRaceData(kText, pkRecord));
        return kText;
    }

    RigTrack m_kCourse;
    RigTrack m_kFlat;
    unsigned int m_uiRecordedSteps = 0;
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
    // The script holds no snapshots (replays of recorded snapshots: below).
    EXPECT_EQ(kResult.m_iChecks, 0);

    // The same keys give the same ride whatever the frames (up to 1.0 s, the
    // longest that is not slow), a second bike or the developer's debug
    // contacts.
    struct Case
    {
        double m_dFrame;
        bool m_bDeveloper;
        bool m_bSecondBike;
    };
    const Case akCase[] = {
        {0.5, false, false}, {1.0, false, false}, {0.016, true, false}, {2.0, true, false},
        {0.016, false, true}, {0.5, true, true},
    };
    for (const Case& rkCase : akCase)
        EXPECT_EQ(RideCourse(kKeys, rkCase.m_dFrame, rkCase.m_bDeveloper, rkCase.m_bSecondBike), kResult)
            << rkCase.m_dFrame << " developer " << rkCase.m_bDeveloper << " second bike " << rkCase.m_bSecondBike;
}

TEST_F(RaceRide, ARecordedRideReplaysFromItsTextToTheSameTimesWithEverySnapshotChecked)
{
    const std::vector<Key> kKeys = PilotCourse();
    Wm3::Pointer<RaceData> spkRecord;
    const RideResult kRecorded = RecordCourse(kKeys, spkRecord);
    ASSERT_EQ(kRecorded.m_iState, RaceData::Finished);

    Wm3::String kText;
    ASSERT_TRUE(RaceMode::EncodeRaceData(kText, spkRecord));
    const Wm3::Pointer<RaceData> spkGhost = RaceMode::DecodeRaceData(kText);
    ASSERT_TRUE(spkGhost);
    // The same record replayed twice: each bike replays its own copy.
    for (int iPass = 0; iPass < 2; ++iPass)
    {
        SCOPED_TRACE(iPass);
        unsigned int uiSteps = 0;
        const RideResult kReplayed = ReplayCourse(spkGhost, 0.5, uiSteps);
        // One snapshot for every 500 steps of the ride, each compared and
        // each the same.
        RideResult kExpected = kRecorded;
        kExpected.m_iChecks = static_cast<int>((std::min(uiSteps, m_uiRecordedSteps) + 1) / RACE_SNAPSHOT_INTERVAL);
        EXPECT_GE(kExpected.m_iChecks, 5);
        EXPECT_EQ(kExpected.m_iChecks, spkGhost->m_spkKeyEvents->GetStateQuantity());
        EXPECT_EQ(kReplayed, kExpected);
    }
}

TEST_F(RaceRide, AnAlteredRecordIsFoundAtTheFirstSnapshotAfterTheChange)
{
    const std::vector<Key> kKeys = PilotCourse();
    Wm3::Pointer<RaceData> spkRecord;
    RecordCourse(kKeys, spkRecord);
    ASSERT_GE(spkRecord->m_spkKeyEvents->GetStateQuantity(), 3);
    // The first 1600 steps of a replay: three snapshots compared.
    const auto kExpectFirstMismatch = [this](const RaceData* pkRecord, int iMismatches, int iStep) {
        RaceMode kMode;
        SetCourse(kMode);
        RaceBike* pkBike = kMode.CreateBike(pkRecord);
        kMode.StartClock();
        kMode.Update(1600 * RACE_STEP_LENGTH);
        EXPECT_EQ(pkBike->GetReplayCheckCount(), 3);
        EXPECT_EQ(pkBike->GetReplayMismatchCount(), iMismatches);
        EXPECT_EQ(pkBike->GetFirstMismatchStep(), iStep);
    };

    // One byte of the snapshot of step 999 changed: that snapshot alone
    // differs.
    const Wm3::Pointer<RaceData> spkSnapshot = RaceMode::DecodeRaceData(TextOf(spkRecord));
    Wm3::TArray<unsigned char> kBytes;
    spkSnapshot->m_spkKeyEvents->ReadState(999, kBytes);
    ASSERT_EQ(kBytes.GetQuantity(), 36);
    kBytes.SetElement(17, static_cast<unsigned char>(kBytes[17] ^ 0x01));
    spkSnapshot->m_spkKeyEvents->PushState(999, kBytes);
    kExpectFirstMismatch(spkSnapshot, 1, 999);

    // A key event of a step between the first two snapshots left out: the
    // ride runs the same to step 499 and differs from step 999 on.
    const auto kDropped = std::find_if(kKeys.begin(), kKeys.end(), [](const Key& rkKey) {
        return rkKey.m_iStep > 520 && rkKey.m_iStep < 900;
    });
    ASSERT_NE(kDropped, kKeys.end());
    std::vector<Key> kFewer = kKeys;
    kFewer.erase(kFewer.begin() + (kDropped - kKeys.begin()));
    Wm3::Pointer<RaceData> spkKeys = Script(kFewer, spkRecord->m_iTime);
    for (int iStep = 499; iStep < 1600; iStep += 500)
    {
        spkRecord->m_spkKeyEvents->ReadState(iStep, kBytes);
        spkKeys->m_spkKeyEvents->PushState(iStep, kBytes);
    }
    kExpectFirstMismatch(spkKeys, 2, 999);
}

TEST_F(RaceRide, OneRecordReplaysAlikeSideBySideAndOneAfterTheOther)
{
    const std::vector<Key> kKeys = PilotCourse();
    Wm3::Pointer<RaceData> spkRecord;
    const RideResult kRecorded = RecordCourse(kKeys, spkRecord);
    RaceMode kMode;
    SetCourse(kMode);
    RaceBike* pkFirst = kMode.CreateBike(spkRecord);
    RaceBike* pkSecond = kMode.CreateBike(spkRecord);
    kMode.StartClock();
    while (pkSecond->GetOwnRecord()->m_iState == RaceData::Running && kMode.GetRaceTime() < 150.0)
        kMode.Update(0.25);
    EXPECT_EQ(ResultOf(*pkSecond), ResultOf(*pkFirst));
    EXPECT_EQ(ResultOf(*pkFirst).m_iTime, kRecorded.m_iTime);
    EXPECT_EQ(ResultOf(*pkFirst).m_iMismatches, 0);
    EXPECT_GT(ResultOf(*pkFirst).m_iChecks, 0);
    // The stored record's own key events were not read away.
    unsigned int uiSteps = 0;
    EXPECT_EQ(ReplayCourse(spkRecord, 0.25, uiSteps), ResultOf(*pkFirst));
}

TEST_F(RaceRide, SnapshotsAreTakenEveryFiveHundredStepsFromStep499)
{
    struct Case
    {
        unsigned int m_uiSteps;
        std::vector<int> m_kSnapshotSteps;
    };
    const Case akCase[] = {{498, {}}, {499, {499}}, {500, {499}}, {998, {499}}, {999, {499, 999}}};
    for (const Case& rkCase : akCase)
    {
        SCOPED_TRACE(rkCase.m_uiSteps);
        RaceMode kMode;
        SetFlat(kMode, {1000});
        RaceBike* pkBike = kMode.CreateBike(Script(kPedal));
        kMode.StartClock();
        kMode.Update((rkCase.m_uiSteps + 0.5) * RACE_STEP_LENGTH);
        EXPECT_EQ(pkBike->GetSystem().GetStepCount(), rkCase.m_uiSteps);
        const Wm3::KeyEventStream& rkEvents = *pkBike->GetOwnRecord()->m_spkKeyEvents;
        EXPECT_EQ(rkEvents.GetStateQuantity(), static_cast<int>(rkCase.m_kSnapshotSteps.size()));
        for (const int iStep : rkCase.m_kSnapshotSteps)
        {
            Wm3::TArray<unsigned char> kBytes;
            rkEvents.ReadState(iStep, kBytes);
            EXPECT_EQ(kBytes.GetQuantity(), 36) << "step " << iStep;
        }
    }
}

TEST_F(RaceRide, StartingTheClockNumbersTheStepsFromZero)
{
    RaceMode kMode;
    SetFlat(kMode, {1000});
    RaceBike* pkBike = kMode.CreateBike(Script(kPedal));
    // Stepped before the start.
    for (int i = 0; i < 40; ++i)
        pkBike->PrepareStep();
    ASSERT_EQ(pkBike->GetSystem().GetStepCount(), 40u);
    kMode.StartClock();
    EXPECT_EQ(pkBike->GetSystem().GetStepCount(), 0u);
    // The first frame runs its steps and times the ride from the start.
    kMode.Update(0.03);
    EXPECT_EQ(pkBike->GetSystem().GetStepCount(), 2u);
    EXPECT_EQ(pkBike->GetOwnRecord()->m_iTime, RideTimeMs(2 * RACE_STEP_LENGTH));
}

TEST_F(RaceRide, ABikeStartsOnTheGroundUnderTheLineWhateverItsHeight)
{
    // The start lies at (0, 0, 5); a deck (a block's top) may span it.
    struct Case
    {
        const char* m_acName;
        float m_fGround;
        float m_fDeck;
        bool m_bWorld;
        double m_dHeight;
        bool m_bLogged;
    };
    const Case akCase[] = {
        {"ground at 0", 0.0f, 0.0f, true, 0.0, false},
        {"ground above 500", 2000.0f, 0.0f, true, 2000.0, false},
        {"a deck high above the ground", 0.0f, 1200.0f, true, 1200.0, false},
        {"ground far below", -9000.0f, 0.0f, true, -9000.0, false},
        {"no ground", 0.0f, 0.0f, false, 500.0, true},
    };
    for (const Case& rkCase : akCase)
    {
        SCOPED_TRACE(rkCase.m_acName);
        RigTrack::Shape kShape = RigTrack::Flat(0);
        const float fGround = rkCase.m_fGround;
        kShape.m_oHeight = [fGround](float, float) { return fGround; };
        if (rkCase.m_fDeck != 0.0f)
            kShape.m_kBlocks.push_back(RigTrack::Block{Wm3::Vector3f(-10.0f, rkCase.m_fDeck - 1.0f, -10.0f),
                                                       Wm3::Vector3f(10.0f, rkCase.m_fDeck, 50.0f), 0});
        RigTrack kTrack(kShape);
        const LogCapture kLog;
        RaceMode kMode;
        kMode.SetTrackLayout(1, RaceData::Training, rkCase.m_bWorld ? &kTrack.GetWorld() : nullptr,
                             &kTrack.GetCurve(), Lengths({100}), 5, nullptr);
        RaceBike* pkBike = kMode.CreateBike(Script(kPedal));
        EXPECT_NEAR(pkBike->GetBike().GetPosition().Y(), rkCase.m_dHeight, 1e-3);
        EXPECT_EQ(kLog.Contains("could not place object onto ground, got no ground collision"), rkCase.m_bLogged);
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
