#pragma once

#include "bx/physics/camera/CameraP.h"

class SystemP;

// The follow camera: behind and above its target, looking ahead of it along
// a smoothed direction between the target's heading and its velocity. Along
// that direction the camera keeps its distance exactly; across it, it
// follows smoothed. The alternative view stands higher and further back.
class GameCameraP : public CameraP
{
public:
    // Makes the camera, appends it to the world's objects and places it.
    static GameCameraP* Create(Wm3::Spatial* pkSceneNode, SystemP* pkWorld, Wm3::Camera* pkCamera, ObjectP* pkTarget,
                               float fAspect, float fNear, float fFar);

    GameCameraP(Wm3::Spatial* pkSceneNode, Wm3::Camera* pkCamera, ObjectP* pkTarget, float fAspect, float fNear,
                float fFar);

    // The new state from the target's pose at the end of the step.
    void PostStep(double dT, double dDt) override;

    // Puts the camera at its follow place at once, without smoothing, both
    // states alike, stamp 0.
    void Place();

    void SetAlternativeView(bool bAlternative) { mAlternativeView = bAlternative; }
    bool IsAlternativeView() const { return mAlternativeView; }

    // The follow offsets: up and back from the target, in metres.
    static constexpr double UP = 2.5, BACK = 3.0;
    static constexpr double ALTERNATIVE_UP = 4.5, ALTERNATIVE_BACK = 7.0;
    // How far ahead of the target the camera looks.
    static constexpr double LOOK_AHEAD = 5.0;

private:
    // Steps 2 to 4 of the follow: the direction the camera looks along (dir)
    // and the target's up.
    void TargetFrame(Wm3::Vector3d& rkDirection, Wm3::Vector3d& rkUp) const;
    Wm3::Vector3d Offset(const Wm3::Vector3d& rkUp, const Wm3::Vector3d& rkLook) const;

    Wm3::Vector3d mSmoothedDirection;
    Wm3::Vector3d mSmoothedOffset;
    bool mAlternativeView;
};
