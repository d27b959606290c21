/*
 * Drives a camera between two physics states so that frames falling between steps show an
 * intermediate view. SetStates stores both states with a time stamp and the step length; Update
 * turns the application time into a blend factor and writes frustum, location and axes to the
 * attached camera. The remaining functions serve the engine's object streaming, type queries and
 * memory figures.
 */
#include "bx/physics/camera/CameraPhysicsController.h"

#include <algorithm>

#include "bx/physics/Slerp.h"
#include "platform/wm3/math/Math.h"
#include "platform/wm3/object/StringTree.h"
#include "platform/wm3/scene/Camera.h"

using Wm3::Mathf;

const Wm3::Rtti CameraPhysicsController::TYPE("CameraPhysicsController", &Wm3::Controller::TYPE);

Wm3::Object* CameraPhysicsController::Factory(Wm3::Stream& rkStream)
{
    auto* pkObject = new CameraPhysicsController;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

// Has to run before a stream containing this type is loaded, because the loader finds the factory
// by type name.
void RegisterCameraFactories()
{
    Wm3::Object::AddFactory(CameraPhysicsController::TYPE.GetName(), CameraPhysicsController::Factory);
}

CameraPhysicsController::CameraPhysicsController() : CameraPhysicsController(1.0f, 1.0f, 1000.0f)
{
}

CameraPhysicsController::CameraPhysicsController(float fAspect, float fNear, float fFar)
    : m_kPreviousOrientation(Wm3::Quaternionf(1.0f, 0.0f, 0.0f, 0.0f)), m_kNewOrientation(Wm3::Quaternionf(1.0f, 0.0f, 0.0f, 0.0f)),
      m_fPreviousFov(90.0f), m_fNewFov(90.0f), m_fDt(0.0f), m_dStamp(0.0), m_fNear(fNear), m_fFar(fFar),
      m_fAspect(fAspect)
{
}

const Wm3::Rtti& CameraPhysicsController::GetType() const
{
    return TYPE;
}

void CameraPhysicsController::SetStates(const Wm3::Quaternionf& rkPreviousOrientation,
                                        const Wm3::Quaternionf& rkNewOrientation,
                                        const Wm3::Vector3f& rkPreviousPosition, const Wm3::Vector3f& rkNewPosition,
                                        float fPreviousFov, float fNewFov, double dStamp, float fDt)
{
    m_kPreviousOrientation = rkPreviousOrientation;
    m_kNewOrientation = rkNewOrientation;
    m_kPreviousPosition = rkPreviousPosition;
    m_kNewPosition = rkNewPosition;
    m_fPreviousFov = fPreviousFov;
    m_fNewFov = fNewFov;
    m_dStamp = dStamp;
    m_fDt = fDt;
}

bool CameraPhysicsController::Update(double dAppTime)
{
    if (!Controller::Update(dAppTime))
        return false;
    Wm3::Object* pkObject = GetObject();
    // The type test is what makes the static_cast below valid.
    if (!pkObject || !pkObject->GetType().IsDerived(Wm3::Camera::TYPE))
        return false;
    // A stamp of 0 means no start time was given: the first frame supplies it and so gets f = 0
    // when a step length is set.
    if (m_dStamp == 0.0)
        m_dStamp = dAppTime;
    // A frame before the new state's step shows the previous state; one a
    // step or more after it, the new one. No step yet: the new one.
    float f = m_fDt > 0.0f ? static_cast<float>((dAppTime - m_dStamp) / m_fDt) : 1.0f;
    // With stamp 2.0 and step 0.01, time 2.004 gives 0.4, while 2.02 gives 2 and is cut to 1, so
    // the camera never runs past the new state.
    f = std::clamp(f, 0.0f, 1.0f);
    const Wm3::Quaternionf q = Slerp(m_kPreviousOrientation, m_kNewOrientation, f);
    const Wm3::Vector3f kPosition = m_kPreviousPosition * (1.0f - f) + m_kNewPosition * f;
    const float fFov = f * m_fNewFov + (1.0f - f) * m_fPreviousFov;
    const float h = Mathf::Tan(fFov * Mathf::PI / 180.0f * 0.5f);
    // The field of view is the vertical one: the picture keeps its
    // proportions at any aspect.
    const float v = h * m_fNear;
    // For a field of view of 90 degrees, near 0.5 and aspect 2, h is 1, v is 0.5 and w is 1.
    const float w = m_fAspect * v;
    auto* pkCamera = static_cast<Wm3::Camera*>(pkObject);
    pkCamera->SetFrustum(-w, w, -v, v, m_fNear, m_fFar);
    pkCamera->SetLocation(kPosition);
    const Wm3::Matrix3f kRotation = q.ToRotationMatrix();
    // Column 2 points backwards, from the look point to the position, so it is negated to give the
    // viewing direction.
    pkCamera->SetAxes(kRotation.GetColumn(0), kRotation.GetColumn(1), -kRotation.GetColumn(2));
    return true;
}

std::unique_ptr<Wm3::StringTree> CameraPhysicsController::SaveStrings() const
{
    auto pkTree = std::make_unique<Wm3::StringTree>(1, 1);
    pkTree->SetString(0, GetTypeAndName());
    pkTree->SetChild(0, Controller::SaveStrings());
    return pkTree;
}

int CameraPhysicsController::GetMemoryUsed() const
{
    // The base figure already covers the Controller part, so only the bytes this class adds are
    // counted.
    return Controller::GetMemoryUsed() + static_cast<int>(sizeof(CameraPhysicsController) - sizeof(Controller));
}
