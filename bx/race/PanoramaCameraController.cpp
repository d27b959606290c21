/*
 * Moves a camera along a track curve at constant speed, looking sideways out of the direction of
 * travel. Each Update turns the elapsed time into a distance along the curve, wraps it at the end,
 * and sets the camera's frustum, location and axes from there. The curve is held by plain pointer
 * and not freed here, so it must outlive the updates.
 */
#include "bx/race/PanoramaCameraController.h"

#include "bx/physics/TrackCurve.h"
#include "platform/wm3/math/Math.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/object/StringTree.h"
#include "platform/wm3/scene/Camera.h"

namespace {

constexpr float kSpeed = 40.0f;
constexpr float kHeight = 2.5f;
constexpr float kFieldOfViewDegrees = 100.0f;

}  // namespace

const Wm3::Rtti PanoramaCameraController::TYPE("Wm3.PanoramaCameraController", &Wm3::Controller::TYPE);

Wm3::Object* PanoramaCameraController::Factory(Wm3::Stream& rkStream)
{
    PanoramaCameraController* pkObject = new PanoramaCameraController;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

PanoramaCameraController::PanoramaCameraController(const TrackCurve* pkCurve, float fFar)
    : m_fCurvePosition(0.0f), m_dLastTime(0.0), m_fNear(1.0f), m_fFar(fFar), m_fAspect(0.75f), m_pkCurve(pkCurve)
{
}

PanoramaCameraController::~PanoramaCameraController() = default;

const Wm3::Rtti& PanoramaCameraController::GetType() const
{
    return TYPE;
}

bool PanoramaCameraController::Update(double dAppTime)
{
    // 0.0 means not started: the first step gets length 0. Otherwise a start at time 100 would
    // jump 4000 units along the curve.
    if (m_dLastTime == 0.0)
        m_dLastTime = dAppTime;
    const double dDt = dAppTime - m_dLastTime;
    if (!Wm3::Controller::Update(dAppTime))
        return false;
    Wm3::Camera* pkCamera = Wm3::DynamicCast<Wm3::Camera>(GetObject());
    if (!pkCamera || !m_pkCurve)
        return false;

    // Half the near plane's width: tan(50 degrees) * 1 is about 1.19, and the aspect of 0.75
    // (height over width) makes the half height about 0.89.
    const float fR = Wm3::Mathf::Tan(Wm3::Mathf::PI / 180.0f * kFieldOfViewDegrees * 0.5f) * m_fNear;
    pkCamera->SetFrustum(-fR, fR, -m_fAspect * fR, m_fAspect * fR, m_fNear, m_fFar);

    const float fLength = m_pkCurve->GetCurve() ? m_pkCurve->GetCurve()->GetLength() : 0.0f;
    m_fCurvePosition += kSpeed * static_cast<float>(dDt);
    // Subtracting keeps the overshoot: on a curve of length 1000, position 1010 becomes 10.
    if (m_fCurvePosition > fLength)
        m_fCurvePosition -= fLength;
    const Wm3::Vector3f kP = m_pkCurve->GetPosition(m_fCurvePosition);
    Wm3::Vector3f kD(0.0f, 0.0f, 1.0f);
    // GetDirection takes a curve time, not a distance, hence the conversion.
    m_pkCurve->GetDirection(m_pkCurve->GetTime(m_fCurvePosition), kD);
    pkCamera->SetLocation(kP + Wm3::Vector3f(0.0f, kHeight, 0.0f));

    // Looking along A = Y x E (to the right of travel) with up C = E x A;
    // the kit's frame takes right = direction x up, which is E.
    Wm3::Vector3f kE(-kD.X(), 0.5f - kD.Y(), -kD.Z());
    // For travel along +z, E is (0, 0.5, -1), A is (-1, 0, 0) and C is (0, 1, 0.5): the view stays
    // level while the 0.5 in E rolls the picture.
    Wm3::Vector3f kA(kE.Z(), 0.0f, -kE.X());
    Wm3::Vector3f kC = kE.Cross(kA);
    kA.Normalize();
    kC.Normalize();
    kE.Normalize();
    pkCamera->SetAxes(kE, kC, kA);
    // Stored only after a complete update, so time passed during refused ones is caught up by the
    // next that succeeds.
    m_dLastTime = dAppTime;
    return true;
}

std::unique_ptr<Wm3::StringTree> PanoramaCameraController::SaveStrings() const
{
    auto pkTree = std::make_unique<Wm3::StringTree>(1, 1);
    pkTree->SetString(0, GetTypeAndName());
    pkTree->SetChild(0, Wm3::Controller::SaveStrings());
    return pkTree;
}

int PanoramaCameraController::GetMemoryUsed() const
{
    // The size difference adds this class's own fields without counting the base's twice; the
    // curve is not included.
    return Wm3::Controller::GetMemoryUsed() +
           static_cast<int>(sizeof(PanoramaCameraController) - sizeof(Wm3::Controller));
}
