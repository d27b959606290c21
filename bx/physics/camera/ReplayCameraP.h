#pragma once

#include <vector>

#include "bx/physics/camera/CameraP.h"
#include "platform/wm3/animation/ReplayCamera.h"

class SystemP;

// The replay camera: stands at one of the track's camera spots, the one of
// highest priority (the later one on a tie) whose zone holds the target's
// focus point, and may travel along the spot's path curve, aim along its
// look curve, and zoom. Locked, it keeps its spot.
class ReplayCameraP : public CameraP
{
public:
    // Makes the camera (the spots copied, no spot yet, not locked) and
    // appends it to the world's objects.
    static ReplayCameraP* Create(SystemP* pkWorld, Wm3::Spatial* pkSceneNode, Wm3::Camera* pkCamera,
                                 ObjectP* pkTarget, const std::vector<Wm3::Pointer<Wm3::ReplayCamera>>& rkSpots,
                                 float fAspect, float fNear, float fFar);

    ReplayCameraP(Wm3::Spatial* pkSceneNode, Wm3::Camera* pkCamera, ObjectP* pkTarget,
                  const std::vector<Wm3::Pointer<Wm3::ReplayCamera>>& rkSpots, float fAspect, float fNear,
                  float fFar);

    void PostStep(double dT, double dDt) override;

    // Switches to spot iIndex (-1: none) and starts it; nothing when it is
    // current already or there is no target.
    void SetSpot(int iIndex);
    // The spot for the focus point: see the class comment; the current spot
    // when no zone holds it.
    int SelectSpot(const Wm3::Vector3d& rkFocus) const;

    void SetLocked(bool bLocked) { mLocked = bLocked; }
    bool IsLocked() const { return mLocked; }
    int GetSpot() const { return mSpot; }
    double GetPathPosition() const { return mPathPosition; }
    double GetPathSpeed() const { return mPathSpeed; }
    double GetProgress() const { return mProgress; }

    // The focus point above the target: 1.2 along its up axis.
    static constexpr double FOCUS_HEIGHT = 1.2;

private:
    const Wm3::ReplayCamera& Spot() const { return *mSpots[static_cast<size_t>(mSpot)]; }
    // The look point of the look mode, or the previous one for an unknown
    // mode.
    Wm3::Vector3d LookPoint(const Wm3::Vector3d& rkAtBike) const;

    std::vector<Wm3::Pointer<Wm3::ReplayCamera>> mSpots;
    bool mLocked;
    int mSpot;
    double mProgress;
    double mPathPosition;
    double mPathSpeed;
};
