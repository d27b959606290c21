/*
 * Keeps a previous and a new camera state in double precision and hands both, as single-precision
 * quaternions and vectors, to a controller that stays on the camera for this object's lifetime.
 * KeepNewState has to run before the new state is overwritten, otherwise the blend loses its
 * starting pose.
 */
#include "bx/physics/camera/CameraP.h"

#include "platform/wm3/math/Math.h"

CameraP::CameraP(Wm3::Spatial* pkSceneNode, Wm3::Camera* pkCamera, ObjectP* pkTarget, float fAspect, float fNear,
                 float fFar)
    : ObjectP(pkSceneNode), mStamp(0.0), mPreviousRoll(0.0), mNewRoll(0.0), mPreviousFov(90.0), mNewFov(90.0),
      m_spkController(new CameraPhysicsController(fAspect, fNear, fFar)), m_spkCamera(pkCamera),
      m_pkTarget(pkTarget)
{
    if (m_spkCamera)
        m_spkCamera->SetController(m_spkController);
}

CameraP::~CameraP()
{
    // Other references can keep the camera alive after this object, and the controller would go on
    // driving it.
    if (m_spkCamera)
        m_spkCamera->RemoveController(m_spkController);
}

Wm3::Quaternionf CameraP::Orientation(const Wm3::Vector3d& rkPosition, const Wm3::Vector3d& rkLookPoint,
                                      double dRoll)
{
    // Subtracting in double and rounding only the difference keeps precision far from the origin.
    const Wm3::Vector3f d(rkPosition - rkLookPoint);
    // World up crossed with d, (0, 1, 0) x (x, y, z) = (z, 0, -x), keeps the side axis level; it
    // needs some horizontal distance between the two points.
    Wm3::Vector3f s(d.Z(), 0.0f, -d.X());
    s.Normalize();
    Wm3::Vector3f u = d.Cross(s);
    u.Normalize();
    Wm3::Vector3f w = d;
    w.Normalize();
    const float fRoll = static_cast<float>(dRoll);
    const float c = Wm3::Mathf::Cos(fRoll), sn = Wm3::Mathf::Sin(fRoll);
    const Wm3::Matrix3f kRoll(c, -sn, 0.0f, sn, c, 0.0f, 0.0f, 0.0f, 1.0f);
    // The roll multiplies from the right, so it turns side and up about w and leaves the viewing
    // direction unchanged.
    return Wm3::Quaternionf::FromRotationMatrix(Wm3::Matrix3f(s, u, w) * kRoll);
}

void CameraP::UpdateScene(double, double dDt)
{
    m_spkController->SetStates(Orientation(mPreviousPosition, mPreviousLookPoint, mPreviousRoll),
                               Orientation(mNewPosition, mNewLookPoint, mNewRoll), Wm3::Vector3f(mPreviousPosition),
                               Wm3::Vector3f(mNewPosition), static_cast<float>(mPreviousFov),
                               static_cast<float>(mNewFov), mStamp, static_cast<float>(dDt));
}

CameraP::State CameraP::GetPreviousState() const
{
    return {mPreviousPosition, mPreviousLookPoint, mPreviousRoll, mPreviousFov};
}

CameraP::State CameraP::GetNewState() const
{
    return {mNewPosition, mNewLookPoint, mNewRoll, mNewFov};
}

void CameraP::KeepNewState()
{
    mPreviousPosition = mNewPosition;
    mPreviousLookPoint = mNewLookPoint;
    mPreviousRoll = mNewRoll;
    mPreviousFov = mNewFov;
}
