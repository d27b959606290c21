// The order of operations below is part of the ride contract: stored rides
// are re-simulated and compared bit for bit, so changing a formula, the order
// of its terms or a constant's precision changes stored ride times.
#include "bx/physics/BikeP.h"

#include "bx/physics/BikeWheelP.h"
#include "bx/physics/RiderP.h"
#include "bx/physics/RigidBodyP.h"
#include "bx/physics/collision/ConvexHullObject.h"
#include "platform/wm3/object/DynamicCast.h"

namespace {

// The share of its velocity a crashing bike loses, and the step its first
// crashed pose is computed with: single-precision constants widened.
constexpr double kCrashVelocityLoss = static_cast<double>(0.3f);
constexpr double kCrashPoseDt = static_cast<double>(0.01f);
// The share of the bike's velocity the thrown rider takes, and how far above
// the crashed body the rider starts.
constexpr double kRiderVelocityShare = static_cast<double>(0.8f);
constexpr double kRiderLift = 0.6;

}  // namespace

void BikeP::SetCrashed(bool bCrashed)
{
    if (bCrashed == m_bCrashed)
        return;

    if (bCrashed)
    {
        m_pkHull->SetHull(&m_kCrashedShape);
        m_kPositionOffset = m_kCrashedPositionOffset;
        // Still riding here, so the offset is turned by the level frame.
        const Wm3::Vector3d kPosition = GetPosition() - GetWorldOffset();
        const Wm3::Matrix3d kOrientation = GetOrientation();
        m_pkMainBody->SetBothPoses(kPosition, kOrientation);
        ThrowRider(kPosition, kOrientation);
        const Wm3::Vector3d kVelocity = m_pkMainBody->GetVelocity();
        m_pkMainBody->AddVelocity(-(kVelocity * kCrashVelocityLoss), kCrashPoseDt);
    }
    else
    {
        m_bUpAgain = true;
        m_pkHull->SetHull(&m_kUprightShape);
        m_pkHull->SetNormalMode(Collision::ConvexHullObject::NORMAL_NEAREST);
        m_kPositionOffset = Wm3::Vector3d();
        m_iBadWheelCount = 0;
        SeatRider();
    }
    SetCrashedFlags(bCrashed);
}

void BikeP::ThrowRider(const Wm3::Vector3d& rkPosition, const Wm3::Matrix3d& rkOrientation)
{
    // The riding rider node leaves the node it hangs under (the bike scene's
    // root or a node below it) and goes back there when the bike gets up.
    if (m_spkRidingRiderNode)
    {
        m_spkRidingRiderParent = Wm3::DynamicCast<Wm3::Node>(m_spkRidingRiderNode->GetParent());
        if (m_spkRidingRiderParent)
            m_spkRidingRiderParent->DetachChild(m_spkRidingRiderNode);
    }
    m_pkRider->Teleport(rkOrientation, rkPosition + Wm3::Vector3d(0.0, kRiderLift, 0.0));
    if (m_spkCrashRiderModel)
    {
        m_pkRider->GetNode()->AttachChild(m_spkCrashRiderModel);
        m_pkRider->SetFallPhase(RiderP::FALL_FALLING);
        m_pkRider->GetAnimationController()->StartAnimation(0, true);
        m_pkRider->GetNode()->UpdateRS();
    }
    m_pkRider->SetVelocity(m_pkMainBody->GetVelocity() * kRiderVelocityShare);
    m_pkRider->Enable();
    m_pkHull->SetNormalMode(Collision::ConvexHullObject::NORMAL_SUM);
}

void BikeP::SeatRider()
{
    m_pkRider->Disable();
    if (m_spkCrashRiderModel)
        m_pkRider->GetNode()->DetachChild(m_spkCrashRiderModel);
    if (m_spkRidingRiderNode && m_spkRidingRiderParent)
        m_spkRidingRiderParent->AttachChild(m_spkRidingRiderNode);
    m_spkRidingRiderParent = nullptr;
}

Wm3::Vector3d BikeP::GetWorldOffset() const
{
    const Wm3::Matrix3d kOrientation = m_bCrashed ? m_pkMainBody->GetOrientation() : GetOrientation();
    return kOrientation * m_kPositionOffset;
}

Wm3::Vector3d BikeP::GetNextWorldOffset() const
{
    const Wm3::Matrix3d kOrientation = m_bCrashed ? m_pkMainBody->GetNextOrientation() : GetNextOrientation();
    return kOrientation * m_kPositionOffset;
}
