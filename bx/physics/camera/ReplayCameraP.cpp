/*
 * Picks a camera spot for the target's focus point, then moves position, look point and field of
 * view for that spot, one physics step at a time. PostStep first lets SelectSpot and SetSpot
 * change the spot unless it is locked, and saves the last state. It then works in a fixed order,
 * look curve progress, path travel, look point, zoom, because later parts read the results of
 * earlier ones. Without a target or a spot no new state or stamp is computed.
 */
#include "bx/physics/camera/ReplayCameraP.h"

#include <algorithm>
#include <climits>

#include "bx/physics/SystemP.h"
#include "bx/physics/TrackCurve.h"
#include "platform/wm3/math/InBox.h"
#include "platform/wm3/math/Math.h"

using Wm3::Mathd;
using Wm3::Vector3d;
using Wm3::Vector3f;

namespace {

// The share of a curve that a length is (0 for a curve of no length).
double Share(double dLength, const TrackCurve& rkCurve)
{
    const double dTotal = rkCurve.GetCurve() ? rkCurve.GetCurve()->GetLength() : 0.0;
    return dTotal > 0.00001 ? dLength / dTotal : 0.0;
}

double CurveLength(const TrackCurve& rkCurve)
{
    return rkCurve.GetCurve() ? rkCurve.GetCurve()->GetLength() : 0.0;
}

}  // namespace

ReplayCameraP* ReplayCameraP::Create(SystemP* pkWorld, Wm3::Spatial* pkSceneNode, Wm3::Camera* pkCamera,
                                     ObjectP* pkTarget, const std::vector<Wm3::Pointer<Wm3::ReplayCamera>>& rkSpots,
                                     float fAspect, float fNear, float fFar)
{
    auto* pkCameraP = new ReplayCameraP(pkSceneNode, pkCamera, pkTarget, rkSpots, fAspect, fNear, fFar);
    if (pkWorld)
        pkWorld->AddObject(pkCameraP);
    return pkCameraP;
}

ReplayCameraP::ReplayCameraP(Wm3::Spatial* pkSceneNode, Wm3::Camera* pkCamera, ObjectP* pkTarget,
                             const std::vector<Wm3::Pointer<Wm3::ReplayCamera>>& rkSpots, float fAspect, float fNear,
                             float fFar)
    : CameraP(pkSceneNode, pkCamera, pkTarget, fAspect, fNear, fFar), mSpots(rkSpots), mLocked(false), mSpot(-1),
      mProgress(0.0), mPathPosition(0.0), mPathSpeed(0.0)
{
}

int ReplayCameraP::SelectSpot(const Vector3d& rkFocus) const
{
    const Vector3f kFocus(rkFocus);
    int iBest = -1;
    int iBestPriority = INT_MIN;
    // Starting from the current spot does not favour it: on equal priority a higher index still
    // wins, so if spots 2 (current) and 4 both have priority 5 and hold the point, 4 is chosen.
    if (mSpot >= 0 && Wm3::InBox(kFocus, Spot().Zone))
    {
        iBest = mSpot;
        iBestPriority = Spot().Priority;
    }
    for (int i = 0; i < static_cast<int>(mSpots.size()); ++i)
    {
        const Wm3::ReplayCamera& rkSpot = *mSpots[static_cast<size_t>(i)];
        if (!Wm3::InBox(kFocus, rkSpot.Zone))
            continue;
        if (rkSpot.Priority > iBestPriority || (rkSpot.Priority == iBestPriority && i > iBest))
        {
            iBest = i;
            iBestPriority = rkSpot.Priority;
        }
    }
    return iBest >= 0 ? iBest : mSpot;
}

Vector3d ReplayCameraP::LookPoint(const Vector3d& rkAtBike) const
{
    const Wm3::ReplayCamera& rkSpot = Spot();
    const Vector3d kDirection(rkSpot.World.GetRotate().GetColumn(2));
    int iMode = rkSpot.LookMode;
    // Aiming along a curve needs both curves; a spot lacking either one looks along its own axis
    // instead.
    if (iMode == Wm3::ReplayCamera::LOOK_ALONG_CURVE && (!rkSpot.LookCurve || !rkSpot.PathCurve))
        iMode = Wm3::ReplayCamera::LOOK_ALONG_DIRECTION;
    switch (iMode)
    {
    case Wm3::ReplayCamera::LOOK_AT_BIKE:
        return rkAtBike;
    case Wm3::ReplayCamera::LOOK_ALONG_CURVE:
        return Vector3d(TrackCurve(rkSpot.PathCurve).GetPosition(static_cast<float>(mProgress)));
    case Wm3::ReplayCamera::LOOK_ALONG_DIRECTION:
        return mNewPosition - kDirection;
    default:
        return mPreviousLookPoint;
    }
}

void ReplayCameraP::SetSpot(int iIndex)
{
    // PostStep comes here at each unlocked step, so this early return is what keeps progress, path
    // position and speed running. Restarting the same spot takes a detour over -1.
    if (iIndex == mSpot)
        return;
    if (iIndex < 0 || iIndex >= static_cast<int>(mSpots.size()))
    {
        mSpot = -1;
        return;
    }
    if (!GetTarget())
        return;
    mSpot = iIndex;
    const Wm3::ReplayCamera& rkSpot = Spot();
    const Vector3d kNext = GetTarget()->GetNextPosition();
    mNewRoll = rkSpot.Roll;
    mNewFov = rkSpot.StartFov;
    mProgress = 0.0;
    mPathPosition = 0.0;
    mPathSpeed = rkSpot.StartSpeed;
    mNewPosition = Vector3d(rkSpot.World.GetTranslate());
    double k = 0.0;
    if (rkSpot.LookCurve)
    {
        const TrackCurve kLook(rkSpot.LookCurve);
        mProgress = std::max(0.0, static_cast<double>(kLook.GetLength(Vector3f(kNext), false)));
        k = Share(mProgress, kLook);
    }
    if (rkSpot.PathCurve)
    {
        const TrackCurve kPath(rkSpot.PathCurve);
        // The path starts at the same share as the look curve: 30 of 120 there gives k = 0.25, so
        // a path 80 long starts at 20.
        mPathPosition = CurveLength(kPath) * k;
        mNewPosition = Vector3d(kPath.GetPosition(static_cast<float>(mPathPosition)));
    }
    mNewLookPoint = LookPoint(kNext);
    // With both states alike, the picture does not slide from the old spot to the new one.
    KeepNewState();
    mPathVelocity = Vector3d();
}

void ReplayCameraP::PostStep(double dT, double dDt)
{
    if (!GetTarget())
        return;
    const Vector3d kFocus =
        GetTarget()->GetNextPosition() + GetTarget()->GetNextOrientation().GetColumn(1) * FOCUS_HEIGHT;
    if (!mLocked)
        SetSpot(SelectSpot(kFocus));
    if (mSpot < 0)
        return;
    const Wm3::ReplayCamera& rkSpot = Spot();

    // Has to be taken before KeepNewState replaces the previous look point. The huge value for a
    // zero step is never used, as the limited look move below needs dDt above 0.
    Vector3d kLookVelocity;
    if (rkSpot.LookAccelerationLimit > 0.0f)
    {
        kLookVelocity = dDt != 0.0 ? (mNewLookPoint - mPreviousLookPoint) * (1.0 / dDt)
                                   : Vector3d(Mathd::MAX_REAL, Mathd::MAX_REAL, Mathd::MAX_REAL);
    }
    KeepNewState();

    double k = 0.0;
    if (rkSpot.LookCurve)
    {
        const TrackCurve kLook(rkSpot.LookCurve);
        const double dLength = std::clamp(static_cast<double>(kLook.GetLength(Vector3f(kFocus), false)), 0.0,
                                          std::max(CurveLength(kLook), 0.0));
        // Progress never falls while the spot stays, so a target riding back does not pull the
        // camera back.
        mProgress = std::max(mProgress, dLength);
        k = Share(mProgress, kLook);
    }

    mPathVelocity = Vector3d();
    if (rkSpot.PathCurve && dDt > 0.0)
    {
        const TrackCurve kPath(rkSpot.PathCurve);
        const double dLength = CurveLength(kPath);
        // The acceleration that would reach the wanted position in one step: 2 to go at speed 10
        // with dDt 0.1 gives (20 - 10) / 0.1 = 100. A PathAcceleration of 0 leaves it unlimited.
        double a = ((dLength * k - mPathPosition) / dDt - mPathSpeed) / dDt;
        if (rkSpot.PathAcceleration > 0.0f)
            a = std::clamp(a, -static_cast<double>(rkSpot.PathAcceleration),
                           static_cast<double>(rkSpot.PathAcceleration));
        // Brake when the rest of the path is shorter than the braking
        // distance at the path's deceleration.
        const double dDeceleration = rkSpot.PathDeceleration;
        if (dDeceleration > 0.0)
        {
            const double dRatio = mPathSpeed / dDeceleration;
            // Equivalent to speed squared / (2 * deceleration) > rest: at speed 10 and
            // deceleration 5, braking starts once less than 10 is left, and it overrides the
            // acceleration chosen above.
            if (dRatio * dRatio - (dLength - mPathPosition) * 2.0 / dDeceleration > 0.0)
                a = -dDeceleration;
        }
        mPathSpeed = std::max(0.0, mPathSpeed + dDt * a);
        mPathPosition = static_cast<float>(mPathPosition + dDt * mPathSpeed);
        if (mPathPosition > dLength)
        {
            mPathPosition = dLength;
            mPathSpeed = 0.0;
        }
        mNewPosition = Vector3d(kPath.GetPosition(static_cast<float>(mPathPosition)));
        Vector3f kDirection;
        if (kPath.GetDirection(kPath.GetTime(static_cast<float>(mPathPosition)), kDirection))
            mPathVelocity = Vector3d(kDirection) * mPathSpeed;
    }

    const Vector3d kLook = LookPoint(kFocus);
    const double dLimit = rkSpot.LookAccelerationLimit;
    if (dLimit > 0.0 && dDt > 0.0)
    {
        const Vector3d u = (kLook - mPreviousLookPoint) * (1.0 / dDt);
        // c is the acceleration needed to reach kLook within this step. Uncut, the sum below comes
        // out at kLook; cut to the limit, the look point keeps part of its old velocity and may
        // lag or overshoot.
        Vector3d c = (u - kLookVelocity) * (1.0 / dDt);
        const double dLength = c.Length();
        if (dLength > dLimit)
            c = c * (dLimit / dLength);
        mNewLookPoint = c * (dDt * dDt) + kLookVelocity * dDt + mPreviousLookPoint;
    }
    else
    {
        mNewLookPoint = kLook;
    }

    double W = rkSpot.Fov;
    if (rkSpot.ZoomFactor > 0.0f)
    {
        // A farther target narrows the view: at distance 40 and factor 5, X is 2 and W is atan(1)
        // = 45 degrees.
        const double X = (kFocus - mNewPosition).Length() * rkSpot.ZoomFactor / 100.0;
        if (X > 0.0)
            W = std::clamp(Mathd::ATan(2.0 / X) * 180.0 / Mathd::PI, 1.0, 175.0);
    }
    double D = W - mPreviousFov;
    // A rate of 20 with dDt 0.1 allows 2 degrees in this step; a rate of 0 holds the field of
    // view.
    const double dStep = dDt * rkSpot.FovRate;
    if (Mathd::FAbs(D) > 1e-7 && Mathd::FAbs(D) > dStep)
        D = D > 0.0 ? dStep : -dStep;
    mNewFov = mPreviousFov + D;
    mStamp = dT;
}
