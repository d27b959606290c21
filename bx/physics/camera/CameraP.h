#pragma once

#include "bx/physics/ObjectP.h"
#include "bx/physics/camera/CameraPhysicsController.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Camera.h"

// Base of the race's cameras: a physics object of a bike's world whose
// PostStep computes a new camera state (position, look point, roll, field of
// view in degrees) from its target's pose at the end of each step, and whose
// UpdateScene hands the previous and the new state to the controller on its
// kit camera once per rendered frame. Cameras never change the physics.
//
// The target is any physics object (the bike, or the rider actor while the
// bike lies fallen); it must outlive the camera or be replaced first.
class CameraP : public ObjectP
{
public:
    // Puts a new controller (aspect width / height, near, far) on the camera;
    // both fields of view 90.
    CameraP(Wm3::Spatial* pkSceneNode, Wm3::Camera* pkCamera, ObjectP* pkTarget, float fAspect, float fNear,
            float fFar);
    // Takes the controller off its camera.
    ~CameraP() override;

    // Per frame: both states as orientations (looking from the position to
    // the look point, turned by the roll about the view axis) to the
    // controller, with the stamp and dDt.
    void UpdateScene(double dTime, double dDt) override;
    void PostStep(double dT, double dDt) override = 0;

    void SetTarget(ObjectP* pkTarget) { m_pkTarget = pkTarget; }
    ObjectP* GetTarget() const { return m_pkTarget; }
    Wm3::Camera* GetCamera() const { return m_spkCamera; }
    CameraPhysicsController* GetController() const { return m_spkController; }

    // The two states, for tests and read-outs.
    struct State
    {
        Wm3::Vector3d m_kPosition;
        Wm3::Vector3d m_kLookPoint;
        double m_dRoll = 0.0;
        double m_dFov = 90.0;
    };
    State GetPreviousState() const;
    State GetNewState() const;
    double GetStamp() const { return mStamp; }

    // The orientation of a state: columns side, up and back (from the look
    // point to the position), turned by the roll about the back axis.
    static Wm3::Quaternionf Orientation(const Wm3::Vector3d& rkPosition, const Wm3::Vector3d& rkLookPoint,
                                        double dRoll);

protected:
    double mStamp;
    Wm3::Vector3d mPreviousPosition, mNewPosition;
    Wm3::Vector3d mPreviousLookPoint, mNewLookPoint;
    Wm3::Vector3d mPathVelocity;
    double mPreviousRoll, mNewRoll;
    double mPreviousFov, mNewFov;

    // The previous state becomes the new one's copy.
    void KeepNewState();

private:
    Wm3::Pointer<CameraPhysicsController> m_spkController;
    Wm3::Pointer<Wm3::Camera> m_spkCamera;
    ObjectP* m_pkTarget;
};
