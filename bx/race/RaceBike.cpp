// Ride contract: the order of PrepareStep and Step, and the arithmetic of
// every value they store, must stay exactly as written; stored rides are
// re-simulated from their key events and compared to the millisecond.
#include "bx/race/RaceBike.h"

#include "base/core/FloatToInt.h"
#include "base/log/Log.h"
#include "base/log/LogCategory.h"
#include "bx/app/BX.h"
#include "bx/app/BxProfile.h"
#include "bx/physics/PhysicsLog.h"
#include "bx/physics/camera/GameCameraP.h"
#include "bx/physics/camera/ReplayCameraP.h"
#include "bx/physics/RiderP.h"
#include "bx/physics/SameBits.h"
#include "bx/physics/TrackCurve.h"
#include "bx/physics/collision/RaySegmentInfo.h"
#include "bx/physics/collision/System.h"
#include "bx/race/BikeController.h"
#include "bx/race/BikePC.h"
#include "bx/race/RaceBikeDisplay.h"
#include "bx/race/RaceCheckpointEvent.h"
#include "bx/race/RaceMode.h"
#include "bx/race/RaceStepArithmetic.h"
#include "bx/race/RaceStoppedEvent.h"
#include "bx/race/RegisterRaceFactories.h"
#include "bx/race/TrackAreaMap.h"
#include "platform/arbor/app/ArkSystem.h"
#include "bx/race/TvCamera.h"
#include "platform/arbor/stream/ArrayOutputStream.h"
#include "platform/arbor/stream/CompareStream.h"
#include "platform/wm3/math/Math.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/PerspectiveCamera.h"

namespace {

const Wm3::LogCategory g_kBikeLog("bike", 2);

// Height of a bike placed where there is no ground, and of the respawn
// query's ends.
constexpr double kNoGroundHeight = 500.0;
constexpr float kQueryHeight = 10000.0f;
// Measured on the ride's own clock, which keeps running while the bike lies fallen, so a fall
// costs the rider this time.
constexpr double kRespawnDelay = 3.0;
// Track-area values below this are off the track.
constexpr int kOffTrack = 128;
// The cameras' near plane.
constexpr float CAMERA_NEAR = 0.5f;

// The physics works in doubles, while the curve and the ground queries take floats. The rounding
// here therefore feeds the race logic and belongs to the arithmetic that a replay must repeat.
Wm3::Vector3f Narrow(const Wm3::Vector3d& rkV)
{
    return Wm3::Vector3f(static_cast<float>(rkV.X()), static_cast<float>(rkV.Y()), static_cast<float>(rkV.Z()));
}

Wm3::Vector3d Widen(const Wm3::Vector3f& rkV)
{
    return Wm3::Vector3d(rkV.X(), rkV.Y(), rkV.Z());
}

// A deep copy of the record to replay (null for none): the replay's key-event
// cursor moves through the copy, so the stored record can be replayed again.
Wm3::Pointer<RaceData> CopyRecord(const RaceData* pkRecord)
{
    if (!pkRecord)
        return nullptr;
    // The factories must be registered before the copy, which recreates the record's objects by
    // their type.
    RegisterRaceFactories();
    const Wm3::Pointer<Wm3::Object> spkCopy = pkRecord->Copy();
    Wm3::Pointer<RaceData> spkRecord = Wm3::DynamicCast<RaceData>(static_cast<Wm3::Object*>(spkCopy));
    // A null result makes the bike behave like one with a live rider: no key events are fed in, no
    // snapshots are compared and no replay time-out applies.
    if (!spkRecord)
        Wm3::LogError(g_kBikeLog, "the ride to replay cannot be copied: the bike rides without it");
    return spkRecord;
}

}  // namespace

// The mode must outlive the bike, because the pointer is kept and the destructor still uses its
// scene root. The own record is built in the initialiser list, so the body can already read the
// player's gender from it.
RaceBike::RaceBike(RaceMode* pkMode, const RaceData* pkSource, PlayerData* pkPlayer, int iRaceType, int iCredit,
                   bool bBeginner, bool bDeveloper, const Presentation& rkPresentation)
    : m_pkMode(pkMode), m_bActive(false), m_kSystem(RACE_STEP_LENGTH, bDeveloper, pkMode->GetTrackWorld()),
      m_pkBike(nullptr), m_spkDebugNode(bDeveloper ? new Wm3::Node : nullptr), m_spkSource(CopyRecord(pkSource)),
      m_spkOwn(new RaceData(pkPlayer, pkMode->GetTrackID(), iRaceType, iCredit, bBeginner)), m_iNextCheckpoint(0),
      m_dDistanceSum(0.0), m_kLastPosition(0.0f, 0.0f, 0.0f), m_dCurveLength(0.0), m_pkEndLengthCurve(nullptr),
      m_kEndLengthPoint(0.0f, 0.0f, 0.0f), m_fEndLength(0.0f), m_dFallTime(0.0),
      m_kFallPosition(0.0f, 0.0f, 0.0f), m_iRideTime(0), m_iFallCount(0),
      m_iReplayChecks(0), m_iReplayMismatches(0), m_iFirstMismatchStep(-1), m_fFade(1.0f),
      m_pkFollowCamera(nullptr), m_pkReplayCamera(nullptr)
{
    // With the bike master the bike is shown: its copies of the bike and of
    // the riders (the crash model) for the rider's gender, in the race's
    // scene with the rider actor. The world owns the bike.
    Wm3::Pointer<Wm3::Node> spkScene = new Wm3::Node;
    // Without a display the bike still gets a scene node, an empty one, but no rider model; the
    // simulation is built the same way in both cases.
    Wm3::Node* pkCrashRiderModel = nullptr;
    const BikeMaster* pkMaster = pkMode->GetBikeMaster();
    if (pkMaster && pkMaster->Exists() && !rkPresentation.m_bNoPresentation)
    {
        const PlayerData* pkRider = m_spkOwn->m_spkPlayer;
        m_pkDisplay = std::make_unique<RaceBikeDisplay>(*pkMaster, pkRider && pkRider->m_bGender);
        spkScene = m_pkDisplay->GetBikeNode();
        pkCrashRiderModel = m_pkDisplay->GetRiderNode();
    }
    m_pkBike = new BikePC(this, spkScene, m_spkDebugNode, pkCrashRiderModel, &m_kSystem,
                          static_cast<unsigned int>(iCredit), bBeginner);
    if (m_pkDisplay)
    {
        Wm3::Node* pkRoot = pkMode->GetSceneRoot();
        pkRoot->AttachChild(m_pkDisplay->GetBikeNode());
        // The display is made in two stages because each side needs the other: BikePC needs the
        // display's nodes when it is built, and the display's controller needs the finished
        // BikePC.
        m_pkDisplay->Attach(m_pkBike);
        m_pkBike->GetRider()->AttachToNode(pkRoot);
        m_pkDisplay->GetBikeNode()->UpdateGS(0.0);
        m_pkDisplay->GetBikeNode()->UpdateRS();
    }

    // The start: facing along the centre line (columns Y x d unnormalised,
    // Y, d), on the ground below the line at the start length.
    const TrackCurve* pkCurve = pkMode->GetTrackCurve();
    // The start position is a length along the curve. GetDirection wants the curve's own parameter
    // instead, so GetTime converts the length first.
    const float fStart = static_cast<float>(pkMode->GetStartPosition());
    const Wm3::Vector3f kOnLine = pkCurve->GetPosition(fStart);
    Wm3::Vector3f kDirection(0.0f, 0.0f, 1.0f);
    pkCurve->GetDirection(pkCurve->GetTime(fStart), kDirection);
    const Wm3::Vector3f kUp(0.0f, 1.0f, 0.0f);
    // For a direction of (0, 0, 1) the cross product is (1, 0, 0), and the matrix is the identity.
    const Wm3::Matrix3d kOrientation(Widen(kUp.Cross(kDirection)), Widen(kUp), Widen(kDirection));
    Wm3::Vector3d kPosition(kOnLine.X(), kNoGroundHeight, kOnLine.Z());
    Collision::System* pkWorld = pkMode->GetTrackWorld();
    Collision::RaySegmentInfo kInfo;
    // A vertical segment from 10000 down to -10000 through the point on the line finds the ground.
    // On a miss, or without a track world, the bike stays at height 500 and the ride still goes
    // on.
    if (pkWorld && pkWorld->SegmentQuery(kInfo, Wm3::Vector3f(kOnLine.X(), kQueryHeight, kOnLine.Z()),
                                         Wm3::Vector3f(kOnLine.X(), -kQueryHeight, kOnLine.Z()), 0xFFFFFFFFu))
        kPosition = Widen(kInfo.m_kPoint);
    else
        Wm3::LogError("could not place object onto ground, got no ground collision");
    m_pkBike->SetTransform(kOrientation, kPosition);
    // The hull is added after the transform is set, so it enters the track world at the start
    // pose.
    if (pkWorld)
        m_pkBike->AddHullToWorld(pkWorld);
    // The cameras come last: they take the bike as their target, and Place needs its final start
    // pose.
    CreateCameras();
}

void RaceBike::CreateCameras()
{
    Wm3::LogDebug("Setting up cameras");
    m_spkViewCamera = new Wm3::PerspectiveCamera;
    m_spkReplayViewCamera = new Wm3::PerspectiveCamera;
    const Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem;
    // Both sizes are cast to float, since an integer division would turn 1920 / 1080 into 1
    // instead of about 1.78. A missing system or a height of zero falls back to 4:3, which also
    // avoids dividing by zero.
    const float fAspect = pkSystem && pkSystem->GetScreenHeight() > 0
                              ? static_cast<float>(pkSystem->GetScreenWidth()) /
                                    static_cast<float>(pkSystem->GetScreenHeight())
                              : 4.0f / 3.0f;
    const float fFar = RaceMode::GetViewDistance();
    m_pkFollowCamera = GameCameraP::Create(m_spkDebugNode, &m_kSystem, m_spkViewCamera, m_pkBike, fAspect,
                                           CAMERA_NEAR, fFar);
    // The empty list is static, so a reference to it stays valid after this call returns.
    static const std::vector<Wm3::Pointer<Wm3::ReplayCamera>> s_kNoSpots;
    const RaceScene* pkScene = m_pkMode->GetScene();
    m_pkReplayCamera = ReplayCameraP::Create(&m_kSystem, m_spkDebugNode, m_spkReplayViewCamera, m_pkBike,
                                             pkScene ? pkScene->GetReplayCameras() : s_kNoSpots, fAspect,
                                             CAMERA_NEAR, fFar);
    const BX* pkGame = BX::Get();
    const BxProfile* pkProfile = pkGame ? pkGame->GetActiveProfile() : nullptr;
    m_pkFollowCamera->SetAlternativeView(pkProfile && pkProfile->GetCameraMode() == 1);
    m_pkFollowCamera->Place();
    Wm3::Node* pkRoot = m_pkMode->GetSceneRoot();
    pkRoot->AttachChild(m_spkViewCamera);
    pkRoot->AttachChild(m_spkReplayViewCamera);
    m_pkTvCamera = std::make_unique<TvCamera>(this, 1.0f, 1000.0f);
    // The orbit camera exists for every bike but joins the scene only when the bike is shown; the
    // destructor detaches it under the same condition.
    if (m_pkDisplay)
        pkRoot->AttachChild(m_pkTvCamera->GetCamera());
}

// Undoes what the constructor attached to the mode's scene, while the display and the physics
// world still exist. The bike and the two physics cameras are not deleted here, because m_kSystem
// owns them.
RaceBike::~RaceBike()
{
    Wm3::Node* pkSceneRoot = m_pkMode->GetSceneRoot();
    pkSceneRoot->DetachChild(m_spkViewCamera);
    pkSceneRoot->DetachChild(m_spkReplayViewCamera);
    if (m_pkDisplay)
    {
        m_pkDisplay->GetController()->StopSounds();
        Wm3::Node* pkRoot = m_pkMode->GetSceneRoot();
        m_pkBike->GetRider()->DetachFromNode(pkRoot);
        pkRoot->DetachChild(m_pkDisplay->GetBikeNode());
        pkRoot->DetachChild(m_pkTvCamera->GetCamera());
    }
}

// The value is kept even without a display, so GetFade answers for a hidden bike too.
void RaceBike::SetFade(float fFade)
{
    m_fFade = fFade;
    if (m_pkDisplay)
        m_pkDisplay->SetFade(fFade);
}

void RaceBike::PrepareStep()
{
    if (m_pkBike->GetHull())
        m_pkBike->UpdateHull();
    Wm3::KeyEventStream* pkKeys = m_spkSource ? m_spkSource->m_spkKeyEvents : nullptr;
    if (pkKeys)
    {
        // The key events use the count before it is raised, while Step reads it afterwards. With
        // the count at 499, the events of step 499 are applied, the count becomes 500, and Step
        // then takes the snapshot of step 500. Moving the raise would shift the input against the
        // recording.
        const int iStep = static_cast<int>(m_kSystem.GetStepCount());
        int iKey = 0;
        bool bPressed = false;
        // One step can hold several events, so they are read until none is left for it. Reading
        // moves the stream's cursor, which is why the bike replays its own copy.
        while (pkKeys->ReadEvent(iStep, iKey, bPressed))
            m_pkBike->SetControl(iKey, bPressed);
    }
    m_kSystem.RaiseStepCount();
    if (m_kSystem.IsHeld())
    {
        if (m_kSystem.IsSingleStep())
        {
            // The flag is cleared before stepping, so one request gives exactly one step.
            m_kSystem.SetSingleStep(false);
            m_kSystem.Step();
        }
    }
    else
        m_kSystem.Step();
}

// Takes the step's start and end positions, the time at its end and its length. The numbered
// stages run in order and an early return skips the rest: a finished bike goes through stages 1 to
// 8, and only a running one reaches the falls, the maximum speed and the checkpoints.
void RaceBike::Step(const Wm3::Vector3d& rkP0, const Wm3::Vector3d& rkP1, double dT, double dDt)
{
    RaceData& rkOwn = *m_spkOwn;
    // 1. A stopped ride does nothing.
    if (rkOwn.m_iState == RaceData::Stopped)
        return;
    // The shown bike's pose and sounds read the step (and change nothing).
    if (m_pkDisplay)
        m_pkDisplay->GetController()->TakeStep(dT, dDt);
    const unsigned int uiStep = m_kSystem.GetStepCount();
    const int iStep = static_cast<int>(uiStep);

    // 2. The replay check against the recording's snapshot of this step.
    Wm3::KeyEventStream* pkSourceKeys = m_spkSource ? m_spkSource->m_spkKeyEvents : nullptr;
    if (pkSourceKeys)
    {
        // The array stays empty for a step without a stored snapshot, and the check is then
        // skipped.
        Wm3::TArray<unsigned char> kStored;
        pkSourceKeys->ReadState(iStep, kStored);
        if (kStored.GetQuantity() > 0)
        {
            // WriteState runs exactly as for a snapshot, but this stream compares the bytes with
            // the stored ones. The check must stay next to the snapshot below, before the race
            // logic can crash or respawn the bike, so that both see the state at the same point of
            // the step.
            Wm3::CompareStream kCompare(kStored);
            m_pkBike->WriteState(kCompare);
            ++m_iReplayChecks;
            if (kCompare.IsDifferent())
            {
                // A mismatch is counted and logged but does not end the ride; only the first one
                // sets the step number.
                if (m_iReplayMismatches++ == 0)
                    m_iFirstMismatchStep = iStep;
                Wm3::LogError(g_kBikeLog, "!!!!! PANIC !!!!!!! GAME REPLAY FAILED, PHYSICS DIFFERS");
            }
        }
    }

    // 3. The snapshot of every 500th step.
    if (IsSnapshotStep(uiStep) && rkOwn.m_spkKeyEvents)
    {
        // This also happens during a replay, so the new record carries snapshots of its own.
        Wm3::ArrayOutputStream kBytes;
        m_pkBike->WriteState(kBytes);
        rkOwn.m_spkKeyEvents->PushState(iStep, kBytes.GetArray());
    }

    // Read once, so the stages below go by the state at this point even if one of them changes it.
    const bool bRunning = rkOwn.m_iState == RaceData::Running;
    // 4. The distance; a finished record keeps its finish distance.
    m_dDistanceSum += (rkP1 - rkP0).Length();
    // The sum stays a double and only the stored value is cut to an integer. Three steps of 0.4
    // therefore give 0, 0 and 1, where adding up cut values would stay at 0.
    if (bRunning)
        rkOwn.m_iDistance = FloatToInt(m_dDistanceSum);

    // 5. The step-start position.
    m_kLastPosition = Narrow(rkP0);

    // 6. The ride time at the end of the step; a finished record keeps its
    // finish time.
    const double dElapsed = dT - m_kSystem.GetStartTime();
    m_iRideTime = RideTimeMs(dElapsed);
    if (bRunning)
        rkOwn.m_iTime = m_iRideTime;

    // 7. A replay of a ride that did not finish ends at its recorded time.
    if (m_spkSource && m_spkSource->m_iState != RaceData::Finished && m_spkSource->m_iTime <= m_iRideTime)
    {
        // If the recording stopped at 12000 ms, the replay stops in the first step whose ride time
        // reaches 12000. The own record already holds this step's distance and time, and later
        // calls return at stage 1.
        rkOwn.m_iState = RaceData::Stopped;
        m_bActive = false;
        Wm3::LogDebug(g_kBikeLog, "replay stopped");
        SetFade(0.0f);
        m_pkMode->PostEvent(new RaceStoppedEvent(this, m_spkOwn));
        return;
    }

    // 8. Curve lengths of the step's ends.
    const TrackCurve* pkCurve = m_pkMode->GetTrackCurve();
    const Wm3::Vector3f kP0 = Narrow(rkP0);
    const Wm3::Vector3f kP1 = Narrow(rkP1);
    // The length of the last end point is reused only if the curve is the same and the point
    // matches bit for bit. After a respawn, for example, the start point differs and the curve is
    // queried again. Accepting a merely close point could give another length and change the ride.
    const float fL0 = pkCurve == m_pkEndLengthCurve && SameBits(kP0, m_kEndLengthPoint)
                          ? m_fEndLength
                          : pkCurve->GetLength(kP0, false);
    const float fL1 = pkCurve->GetLength(kP1, false);
    // Stored before the early returns below, so the next step finds the right values whichever
    // stage ends this one.
    m_pkEndLengthCurve = pkCurve;
    m_kEndLengthPoint = kP1;
    m_fEndLength = fL1;
    // This is the length at the step's start, in line with m_kLastPosition, not at its end.
    m_dCurveLength = fL0;

    // 9. A finished bike rolls on without race logic.
    if (!bRunning)
        return;

    // 10. Leaving the track area is a fall.
    const TrackAreaMap* pkArea = m_pkMode->GetTrackArea();
    // A bike that is already down is left out, or each step off the track would restart its fall
    // time and it would never be put back. An area value of 127 is a fall, 128 is not; without a
    // map there is no such test.
    if (!m_pkBike->IsCrashed() && pkArea &&
        pkArea->GetFeature(static_cast<float>(rkP1.X()), static_cast<float>(rkP1.Z())) < kOffTrack)
    {
        Wm3::LogDebug(g_kBikeLog, "disqualified");
        m_pkBike->SetCrashed(true);
        Wm3::LogDebug(GetPhysicsLog(), "SET FALLING TRUE 2");
        Fall(dElapsed);
        return;
    }

    // 11. A fallen bike is put back after the respawn delay.
    if (m_pkBike->IsCrashed())
    {
        // A fall at 12.5 is followed by the respawn in the first step that ends at 15.5 or later.
        if (m_dFallTime + kRespawnDelay <= dElapsed)
        {
            Respawn();
            m_pkBike->SetCrashed(false);
            // Forces gathered during the fall must not act on the bike at its new place.
            m_pkBike->ClearForces();
        }
        // The respawn step ends here too: fL0 and fL1 were measured before the bike was moved and
        // must not count for a checkpoint.
        return;
    }

    // 12. The fall test.
    if (m_pkBike->CheckFall() != BikeP::FALL_NONE)
    {
        Wm3::LogDebug(g_kBikeLog, "crash");
        m_pkBike->SetCrashed(true);
        Wm3::LogDebug(GetPhysicsLog(), "SET FALLING TRUE 3");
        Fall(dElapsed);
        return;
    }

    // 13. Riding backwards along the track takes nothing.
    if (fL0 > fL1)
        return;

    // 14. The maximum speed.
    const int iSpeed = GetSpeed();
    // Reached only by a bike that is upright and not moving backwards, so the speed of a tumbling
    // bike does not enter the record.
    if (iSpeed > rkOwn.m_iMaxSpeed)
        rkOwn.m_iMaxSpeed = iSpeed;

    // 15. At most one checkpoint per step.
    const Wm3::TArray<int>& rkCheckpoints = m_pkMode->GetCheckpoints();
    const int iCount = rkCheckpoints.GetQuantity();
    // The index equals the count once the last checkpoint is taken. A track without checkpoints
    // cannot be finished.
    if (iCount == 0 || m_iNextCheckpoint >= iCount)
        return;
    const int iCheckpoint = rkCheckpoints[m_iNextCheckpoint];
    // The test asks whether the end point has reached the checkpoint, not whether this step
    // crossed it. If one step passes two, the second is taken in a later step.
    if (fL1 < static_cast<float>(iCheckpoint))
        return;
    // Both curve lengths and the step length go in, so that the time can fall within the step and
    // not just at its end.
    const int iMs = CheckpointTimeMs(iCheckpoint, fL0, fL1, dDt, dElapsed);
    rkOwn.m_kCheckpointTimes.Append(iMs);
    m_pkMode->PostEvent(new RaceCheckpointEvent(m_iNextCheckpoint, this));
    Wm3::LogDebug(g_kBikeLog, "new checkpoint %i", m_iNextCheckpoint + 1);
    if (m_iNextCheckpoint == iCount - 1)
    {
        Wm3::LogDebug(g_kBikeLog, "finish line reached %i", m_iNextCheckpoint + 1);
        rkOwn.m_iState = RaceData::Finished;
        // Replaces the end-of-step time stored in stage 6 by the time at the line. Later steps
        // leave it alone because the record is no longer running.
        rkOwn.m_iTime = iMs;
        // The bike stays active and brakes to roll out, unlike a replay stopped in stage 7.
        m_pkBike->SetForcedBrake(true);
        m_pkMode->PostEvent(new RaceStoppedEvent(this, m_spkOwn));
    }
    ++m_iNextCheckpoint;
}

// Notes when and where the bike fell; the callers set the crashed flag themselves. The position is
// the start of the current step, before the bike left the track or fell, and Respawn looks for the
// place on the curve from there.
void RaceBike::Fall(double dElapsed)
{
    m_dFallTime = dElapsed;
    m_kFallPosition = m_kLastPosition;
    ++m_iFallCount;
}

// Turns the fall position into a length on the centre line, lets RespawnLength choose the length
// to restart from, and builds a pose on the ground there.
void RaceBike::Respawn()
{
    const TrackCurve* pkCurve = m_pkMode->GetTrackCurve();
    const float fL = RespawnLength(pkCurve->GetLength(m_kFallPosition, true));
    const Wm3::Vector3f kP = pkCurve->GetPosition(fL);

    // These values hold when no ground is found: the centre line's own height and a normal
    // pointing straight up.
    Wm3::Vector3d kPosition(kP.X(), kP.Y(), kP.Z());
    Wm3::Vector3f kNormal(0.0f, 1.0f, 0.0f);
    Collision::RaySegmentInfo kInfo;
    Collision::System* pkWorld = m_pkMode->GetTrackWorld();
    if (pkWorld && pkWorld->SegmentQuery(kInfo, Wm3::Vector3f(kP.X(), kQueryHeight, kP.Z()),
                                         Wm3::Vector3f(kP.X(), -kQueryHeight, kP.Z()), 0xFFFFFFFFu))
    {
        kPosition = Widen(kInfo.m_kPoint);
        kNormal = kInfo.m_kNormal;
    }
    else
        Wm3::LogError(g_kBikeLog, "no ground at the respawn position %f", static_cast<double>(fL));

    Wm3::Vector3f kD(0.0f, 0.0f, 1.0f);
    pkCurve->GetDirection(pkCurve->GetTime(fL), kD);
    const Wm3::Vector3f kY(0.0f, 1.0f, 0.0f);
    Wm3::Vector3f kA = kY.Cross(kD);
    // Unlike the start pose, these axes are normalised and at right angles. A climbing direction
    // (0, 0.6, 0.8) gives the side axis (0.8, 0, 0), normalised to (1, 0, 0), and the up axis (0,
    // 0.8, -0.6).
    kA.Normalize();
    Wm3::Vector3f kB = kD.Cross(kA);
    kB.Normalize();
    Wm3::Vector3f kC = kD;
    kC.Normalize();
    const Wm3::Matrix3d kHeading(Widen(kA), Widen(kB), Widen(kC));

    const Wm3::Matrix3d kTilt = GroundTilt(kNormal, kC);
    // The heading applies first and the ground's tilt after it; the other order would tilt about
    // the bike's axes instead of the world's.
    m_pkBike->SetTransform(kTilt * kHeading, kPosition);
}

void RaceBike::Update(double dTime)
{
    m_kSystem.Update(dTime);
    ObjectP* pkTarget = m_pkBike;
    if (m_pkBike->IsCrashed() && m_pkBike->GetRider())
        pkTarget = m_pkBike->GetRider();
    // Set every frame, because a fall or a respawn may have happened in the steps since the last
    // one.
    m_pkFollowCamera->SetTarget(pkTarget);
    m_pkReplayCamera->SetTarget(pkTarget);
    m_pkTvCamera->Update(dTime);
    // Updating the node also runs its controller, which poses the picture.
    if (m_pkDisplay)
        m_pkDisplay->GetBikeNode()->UpdateGS(dTime);
}

Wm3::Vector3f RaceBike::GetDisplayVelocity() const
{
    const BikeController* pkController = m_pkDisplay ? m_pkDisplay->GetController() : nullptr;
    return pkController ? pkController->GetStepInput().m_kVelocity : Wm3::Vector3f(0.0f, 0.0f, 0.0f);
}

std::u16string RaceBike::GetPlayerName() const
{
    const PlayerData* pkPlayer = m_spkOwn->m_spkPlayer;
    return pkPlayer ? pkPlayer->m_kName : std::u16string();
}

int RaceBike::GetTimeOut() const
{
    return m_spkOwn->m_iState == RaceData::Finished ? FINISHED_TIME_OUT : RUNNING_TIME_OUT;
}

// Covers replays that stage 7 of Step does not end, such as one that crashed where the recording
// finished. With a recording of 60000 ms, a running replay stops above 65000 and a finished one
// above 61000; exactly 65000 or 61000 still goes on.
void RaceBike::CheckReplayTimeOut()
{
    RaceData& rkOwn = *m_spkOwn;
    if (!m_spkSource || rkOwn.m_iState == RaceData::Stopped)
        return;
    if (m_iRideTime - m_spkSource->m_iTime <= GetTimeOut())
        return;
    // Noted before the state is overwritten: a finished ride has already posted its
    // RaceStoppedEvent at the line and must not post a second one.
    const bool bWasRunning = rkOwn.m_iState == RaceData::Running;
    rkOwn.m_iState = RaceData::Stopped;
    if (bWasRunning)
    {
        m_bActive = false;
        Wm3::LogDebug(g_kBikeLog, "replay stopped");
        m_pkMode->PostEvent(new RaceStoppedEvent(this, m_spkOwn));
    }
}

int RaceBike::GetSpeed() const
{
    // A velocity of 12.3456 gives 12345.
    return FloatToInt(m_pkBike->GetVelocity().Length() * 1000.0);
}

Wm3::Vector3f RaceBike::GetVelocity() const
{
    if (m_pkBike->IsCrashed())
        return Wm3::Vector3f(0.0f, 0.0f, 0.0f);
    return Narrow(m_pkBike->GetVelocity());
}

int RaceBike::GetCheckpointTime(int i) const
{
    if (i < 0 || i >= m_spkOwn->m_kCheckpointTimes.GetQuantity())
        return 0;
    return m_spkOwn->m_kCheckpointTimes[i];
}
