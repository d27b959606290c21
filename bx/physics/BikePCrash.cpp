// The order of operations below is part of the ride contract: stored rides
// are re-simulated and compared bit for bit, so changing a formula, the order
// of its terms or a constant's precision changes stored ride times.
#include "bx/physics/BikeP.h"

#include "bx/physics/BikeWheelP.h"
#include "bx/physics/RigidBodyP.h"
#include "bx/physics/collision/ConvexHullObject.h"

namespace {

// The share of its velocity a crashing bike loses, and the step its first
// crashed pose is computed with: single-precision constants widened.
constexpr double kCrashVelocityLoss = static_cast<double>(0.3f);
constexpr double kCrashPoseDt = static_cast<double>(0.01f);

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
        // No rider leaves the bike: the rider's body it carries stays
        // inactive, the riding rider node stays on the bike and the hull
        // keeps its nearest-triangle normals.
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
        // No rider to put back on the bike: the riding rider node never left.
    }
    SetCrashedFlags(bCrashed);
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
