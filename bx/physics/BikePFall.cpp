// The bike's fall test, run by the race after each step.
#include "bx/physics/BikeP.h"

#include "base/log/Log.h"
#include "bx/physics/BikeWheelP.h"
#include "bx/physics/PhysicsLog.h"
#include "bx/physics/collision/ConvexHullObject.h"
#include "bx/physics/collision/ObjectPair.h"

namespace {

// More skidding steps than this are a fall.
constexpr int kMostSkiddingSteps = 3;
// A hull contact whose flat normal is nearer the heading than this cosine
// is met head-on.
constexpr double kHeadOnCosine = static_cast<double>(0.7f);
constexpr double kWrongSpeed = -4.0;

}  // namespace

int BikeP::CheckFall() const
{
    if (m_bUpAgain || m_bCrashed)
        return FALL_NONE;
    if (m_iBadWheelCount > kMostSkiddingSteps)
    {
        Wm3::LogDebug(GetPhysicsLog(), "badwheelcol");
        return FALL_BAD_WHEEL;
    }

    const Wm3::Vector3d kForward = GetOrientation().GetColumn(2);
    Wm3::Vector3d kHeading(kForward.X(), 0.0, kForward.Z());
    kHeading.Normalize();
    const bool bWheelHit = m_pkFrontWheel->IsHit() || m_pkRearWheel->IsHit();
    for (int i = 0; i < m_pkHull->GetPairQuantity(); ++i)
    {
        const Collision::ObjectPair* pkPair = m_pkHull->GetPair(i);
        if (!pkPair->m_bCollided)
            continue;
        if (!bWheelHit)
            return FALL_HEAD_ON;
        const Wm3::Vector3f& rkNormal = pkPair->m_kInfo.m_kNormal;
        Wm3::Vector3d kAgainst(static_cast<double>(-rkNormal.X()), 0.0, -static_cast<double>(rkNormal.Z()));
        kAgainst.Normalize();
        if (kHeading.Dot(kAgainst) > kHeadOnCosine)
        {
            Wm3::LogInfo(GetPhysicsLog(), "eFallReasonHeadOn");
            return FALL_HEAD_ON;
        }
    }

    if (GetVelocity().Dot(m_kVisualOrientation.GetColumn(2)) < kWrongSpeed)
    {
        Wm3::LogInfo(GetPhysicsLog(), "wrongspeed");
        return FALL_WRONG_SPEED;
    }
    if (m_kVisualOrientation.GetColumn(1).Y() < 0.0)
    {
        Wm3::LogInfo(GetPhysicsLog(), "wrongdir");
        return FALL_WRONG_DIRECTION;
    }
    return FALL_NONE;
}
