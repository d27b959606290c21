// The order of operations below is part of the ride contract: stored rides
// are re-simulated and compared bit for bit, so changing a formula, the order
// of its terms or a constant's precision changes stored ride times.
#include "bx/physics/RigidBodyP.h"

#include "bx/physics/BodyTurn.h"

#include <utility>

#include "platform/wm3/math/Math.h"

namespace {

// The largest turn of one step: a turn above the single-precision 3.141 is
// cut to the double 3.141 and the angular momentum cleared.
constexpr double kTurnLimit = static_cast<double>(3.141f);
constexpr double kTurnAtLimit = 3.141;
// Below this magnitude of L (or v) no drag acts.
constexpr double kMinimumDragSpeed = 0.0001;
// Weights of the acceleration filter: new estimate, old value.
constexpr double kNewAccelerationWeight = 0.1;
constexpr double kOldAccelerationWeight = 0.9;

// v -= ((k s) s (1/m)) (v / s) dt with s = |v|, for s at least the minimum.
void ApplyDrag(Wm3::Vector3d& rkValue, double dCoefficient, double dInverseMass, double dDt)
{
    const double dSpeed = rkValue.Length();
    if (dSpeed < kMinimumDragSpeed)
        return;
    const double dMagnitude = dCoefficient * dSpeed * dSpeed * dInverseMass;
    rkValue -= rkValue / dSpeed * dMagnitude * dDt;
}

}  // namespace

RigidBodyP::RigidBodyP(const Wm3::Matrix3d& rkInertia, double dMass, double dLinearDrag, double dAngularDrag,
                       const Wm3::Vector3d& rkCentreOffset)
    : m_pkCurrent(&m_akState[0]), m_pkNext(&m_akState[1]), m_kCentreOffset(rkCentreOffset), m_dMass(dMass),
      m_dLinearDrag(dLinearDrag), m_kInverseInertia(rkInertia.Inverse()), m_dInverseMass(1.0 / dMass),
      m_dAngularDrag(dAngularDrag), m_dNextTurnAngle(0.0), m_bNextTurnPending(false)
{
    // Before the first Integrate the orientation is the identity, whose
    // world inverse inertia is the body's own.
    m_kWorldInverseInertia = m_kInverseInertia;
}

RigidBodyP* RigidBodyP::Create(BodyGroupP& rkGroup, const Wm3::Matrix3d& rkInertia, double dMass,
                               double dLinearDrag, double dAngularDrag, const Wm3::Vector3d& rkCentreOffset)
{
    RigidBodyP* pkBody = new RigidBodyP(rkInertia, dMass, dLinearDrag, dAngularDrag, rkCentreOffset);
    rkGroup.push_back(pkBody);
    return pkBody;
}

Wm3::Matrix3d RigidBodyP::GetNextOrientation() const
{
    BuildNextOrientation();
    return m_pkNext->m_kOrientation;
}

void RigidBodyP::Integrate(double dDt)
{
    BuildNextOrientation();
    std::swap(m_pkCurrent, m_pkNext);
    m_kWorldInverseInertia = m_pkCurrent->m_kOrientation * m_kInverseInertia * m_pkCurrent->m_kTranspose;
    // The correction of the previous step enters this provisional next pose
    // once more; it is cleared only afterwards.
    UpdateNextState(dDt);

    Wm3::Vector3d kNewAcceleration;
    if (dDt == 0.0)
        kNewAcceleration = Wm3::Vector3d(Wm3::Mathd::MAX_REAL, Wm3::Mathd::MAX_REAL, Wm3::Mathd::MAX_REAL);
    else
        kNewAcceleration = (m_kVelocity - m_kPreviousVelocity) * (1.0 / dDt);
    m_kAcceleration = kNewAcceleration * kNewAccelerationWeight + m_kAcceleration * kOldAccelerationWeight;
    m_kPreviousVelocity = m_kVelocity;
    m_kPositionCorrection = Wm3::Vector3d();
}

void RigidBodyP::ApplyAngularDrag(double dDt)
{
    ApplyDrag(m_kAngularMomentum, m_dAngularDrag, m_dInverseMass, dDt);
}

void RigidBodyP::ApplyLinearDrag(double dDt)
{
    ApplyDrag(m_kVelocity, m_dLinearDrag, m_dInverseMass, dDt);
}

void RigidBodyP::AddVelocity(const Wm3::Vector3d& rkDv, double dDt)
{
    m_kVelocity += rkDv;
    UpdateNextState(dDt);
}

void RigidBodyP::ApplyImpulse(const Wm3::Vector3d& rkR, const Wm3::Vector3d& rkImpulse, double dDt)
{
    m_kAngularMomentum += rkR.Cross(rkImpulse);
    m_kVelocity += rkImpulse * m_dInverseMass;
    UpdateNextState(dDt);
}

void RigidBodyP::ApplyImpulseAtPoint(const Wm3::Vector3d& rkPoint, const Wm3::Vector3d& rkImpulse, double dDt)
{
    ApplyImpulse(rkPoint - GetCenter(), rkImpulse, dDt);
}

void RigidBodyP::ApplyForceAtPoint(const Wm3::Vector3d& rkPoint, const Wm3::Vector3d& rkForce, double dDt)
{
    ApplyImpulseAtPoint(rkPoint, rkForce * dDt, dDt);
}

double RigidBodyP::GetInverseMassAtPoint(const Wm3::Vector3d& rkPoint, const Wm3::Vector3d& rkNormal) const
{
    const Wm3::Vector3d kR = rkPoint - GetCenter();
    const Wm3::Vector3d kU = m_kWorldInverseInertia * kR.Cross(rkNormal);
    return m_dInverseMass + rkNormal.Dot(kU.Cross(kR));
}

Wm3::Vector3d RigidBodyP::GetPointVelocity(const Wm3::Vector3d& rkPoint) const
{
    return m_kVelocity + m_kAngularVelocity.Cross(rkPoint - m_pkCurrent->m_kPosition);
}

void RigidBodyP::Teleport(const Wm3::Matrix3d& rkOrientation, const Wm3::Vector3d& rkPosition)
{
    m_bNextTurnPending = false;
    m_pkCurrent->Set(rkOrientation, rkPosition);
    m_pkNext->Set(rkOrientation, rkPosition);
    m_kVelocity = Wm3::Vector3d();
    m_kAngularMomentum = Wm3::Vector3d();
}

void RigidBodyP::SetBothPoses(const Wm3::Vector3d& rkPosition, const Wm3::Matrix3d& rkOrientation)
{
    m_bNextTurnPending = false;
    m_pkCurrent->Set(rkOrientation, rkPosition);
    m_pkNext->Set(rkOrientation, rkPosition);
}

void RigidBodyP::SetVelocities(const Wm3::Vector3d& rkVelocity, const Wm3::Vector3d& rkAngularMomentum, double dDt)
{
    m_kVelocity = rkVelocity;
    m_kAngularMomentum = rkAngularMomentum;
    UpdateNextState(dDt);
}

void RigidBodyP::AddAngularMomentum(const Wm3::Vector3d& rkDL, double dDt)
{
    m_kAngularMomentum += rkDL;
    UpdateNextState(dDt);
}

void RigidBodyP::UpdateNextState(double dDt)
{
    m_kAngularVelocity = m_kWorldInverseInertia * m_kAngularMomentum;
    const BodyTurn kStep = BodyTurn::Of(m_kAngularVelocity, dDt, kTurnLimit, kTurnAtLimit);
    if (kStep.m_bLimited)
        m_kAngularMomentum = Wm3::Vector3d();
    m_kNextTurnAxis = kStep.m_kAxis;
    m_dNextTurnAngle = kStep.m_dAngle;
    m_bNextTurnPending = true;
    m_pkNext->m_kPosition = m_kVelocity * dDt + m_pkCurrent->m_kPosition + m_kPositionCorrection;
}

void RigidBodyP::BuildNextOrientation() const
{
    if (!m_bNextTurnPending)
        return;
    m_bNextTurnPending = false;
    const Wm3::Matrix3d kTurn = Wm3::Matrix3d::FromAxisAngle(m_kNextTurnAxis, m_dNextTurnAngle);
    m_pkNext->SetOrientation(kTurn * m_pkCurrent->m_kOrientation);
}

RigidBodyP::ContactImpulse RigidBodyP::ComputeContactImpulse(const Wm3::Vector3d& rkRelativeVelocity,
                                                             double dRestitution, const Wm3::Vector3d& rkPoint,
                                                             const Wm3::Vector3d& rkNormal) const
{
    const Wm3::Vector3d kR = rkPoint - m_pkCurrent->m_kPosition;
    const Wm3::Vector3d kU = m_kWorldInverseInertia * kR.Cross(rkNormal);
    const double dSize =
        -rkRelativeVelocity.Dot(rkNormal) * (dRestitution + 1.0) * (rkNormal.Dot(kU.Cross(kR)) + m_dMass);
    return ContactImpulse{dSize, rkNormal * Wm3::Mathd::FAbs(dSize)};
}
