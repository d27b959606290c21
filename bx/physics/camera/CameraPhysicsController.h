#pragma once

#include "platform/wm3/math/Quaternion.h"
#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Controller.h"

// Moves a kit camera between the last two states of a physics camera
// (CameraP): at each update, f = (time - stamp) / dt (within 0 .. 1) of the
// way from the previous to the new orientation (Slerp), position and field
// of view, and the camera's frustum from that field of view (vertical, in
// degrees), the aspect (width / height) and the near and far distances.
// Type "CameraPhysicsController"; its stream part is the base controller's.
class CameraPhysicsController : public Wm3::Controller
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    // Aspect 1, near 1, far 1000 (a streamed controller's values).
    CameraPhysicsController();
    CameraPhysicsController(float fAspect, float fNear, float fFar);

    const Wm3::Rtti& GetType() const override;

    // The two states and the step they are apart (dt) with the time of the
    // new one (stamp).
    void SetStates(const Wm3::Quaternionf& rkPreviousOrientation, const Wm3::Quaternionf& rkNewOrientation,
                   const Wm3::Vector3f& rkPreviousPosition, const Wm3::Vector3f& rkNewPosition, float fPreviousFov,
                   float fNewFov, double dStamp, float fDt);

    // Places the controlled camera for dAppTime (nothing when the base
    // answers false or the object is no camera).
    bool Update(double dAppTime) override;

    std::unique_ptr<Wm3::StringTree> SaveStrings() const override;
    int GetMemoryUsed() const override;

    double GetStamp() const { return m_dStamp; }

private:
    Wm3::Quaternionf m_kPreviousOrientation, m_kNewOrientation;
    Wm3::Vector3f m_kPreviousPosition, m_kNewPosition;
    float m_fPreviousFov, m_fNewFov;
    float m_fDt;
    double m_dStamp;
    float m_fNear, m_fFar, m_fAspect;
};

// Enters the camera controller's stream factory.
void RegisterCameraFactories();
