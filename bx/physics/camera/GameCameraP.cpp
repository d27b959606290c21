/*
 * Follows a moving target by gradual filtering: each PostStep takes the look direction, the offset
 * and the camera position a tenth of the way to their fresh values. Place computes the same goal
 * unfiltered and seeds the filter's memory, so it has to run with a target before the first
 * PostStep; Create calls it. Without a target both leave the state alone.
 */
#include "bx/physics/camera/GameCameraP.h"

#include <algorithm>

#include "bx/physics/SystemP.h"

GameCameraP* GameCameraP::Create(Wm3::Spatial* pkSceneNode, SystemP* pkWorld, Wm3::Camera* pkCamera,
                                 ObjectP* pkTarget, float fAspect, float fNear, float fFar)
{
    auto* pkCameraP = new GameCameraP(pkSceneNode, pkCamera, pkTarget, fAspect, fNear, fFar);
    if (pkWorld)
        pkWorld->AddObject(pkCameraP);
    pkCameraP->Place();
    return pkCameraP;
}

GameCameraP::GameCameraP(Wm3::Spatial* pkSceneNode, Wm3::Camera* pkCamera, ObjectP* pkTarget, float fAspect,
                         float fNear, float fFar)
    : CameraP(pkSceneNode, pkCamera, pkTarget, fAspect, fNear, fFar), mAlternativeView(false)
{
}

void GameCameraP::TargetFrame(Wm3::Vector3d& rkDirection, Wm3::Vector3d& rkUp) const
{
    const ObjectP& rkTarget = *GetTarget();
    Wm3::Vector3d v = rkTarget.GetVelocity();
    v.Normalize();
    const Wm3::Vector3d f = rkTarget.GetOrientation().GetColumn(2);
    // a is the cosine between heading and motion and also the blend weight: 0.8 gives 0.8 v + 0.2
    // f, while 0 or less (sideways or backwards) gives the heading alone. The blend is not of unit
    // length, so callers normalize it.
    double a = f.Dot(v);
    if (a < 1.0)
    {
        a = std::max(a, 0.0);
        rkDirection = v * a + f * (1.0 - a);
    }
    else
    {
        rkDirection = v;
    }
    // s is level, so the target's lean does not reach rkUp: f = (0, 0, 1) gives s = (1, 0, 0) and
    // up (0, 1, 0).
    const Wm3::Vector3d s(f.Z(), 0.0, -f.X());
    rkUp = f.Cross(s);
    rkUp.Normalize();
}

Wm3::Vector3d GameCameraP::Offset(const Wm3::Vector3d& rkUp, const Wm3::Vector3d& rkLook) const
{
    return rkUp * (mAlternativeView ? ALTERNATIVE_UP : UP) - rkLook * (mAlternativeView ? ALTERNATIVE_BACK : BACK);
}

void GameCameraP::PostStep(double dT, double)
{
    if (!GetTarget())
        return;
    KeepNewState();
    mNewFov = 100.0;
    mNewRoll = 0.0;
    Wm3::Vector3d kDirection, kUp;
    TargetFrame(kDirection, kUp);
    mSmoothedDirection = kDirection * 0.1 + mSmoothedDirection * 0.9;
    Wm3::Vector3d r = mSmoothedDirection;
    r.Normalize();
    mSmoothedOffset = Offset(kUp, r) * 0.1 + mSmoothedOffset * 0.9;
    const Wm3::Vector3d kNext = GetTarget()->GetNextPosition();
    const Wm3::Vector3d E = kNext + mSmoothedOffset;
    const Wm3::Vector3d F = E * 0.1 + mNewPosition * 0.9;
    // Along r the camera draws level with E, across r it covers a tenth: from 0, with E 10 along
    // and 1 across, it lands at 10 along and 0.1 across.
    mNewPosition = F + r * (E - F).Dot(r);
    mNewLookPoint = kNext + r * LOOK_AHEAD;
    mStamp = dT;
}

void GameCameraP::Place()
{
    if (!GetTarget())
        return;
    mNewFov = 100.0;
    mNewRoll = 0.0;
    Wm3::Vector3d kDirection, kUp;
    TargetFrame(kDirection, kUp);
    mSmoothedDirection = kDirection;
    Wm3::Vector3d r = mSmoothedDirection;
    r.Normalize();
    mSmoothedOffset = Offset(kUp, r);
    const Wm3::Vector3d kNext = GetTarget()->GetNextPosition();
    mNewPosition = kNext + mSmoothedOffset;
    mNewLookPoint = kNext + r * LOOK_AHEAD;
    KeepNewState();
    mStamp = 0.0;
}
