// Part of the ride contract: the bodies of stored rides turn by it.
#include "bx/physics/BodyTurn.h"

#include "platform/wm3/math/Math.h"

namespace {

// Below this angular speed a body does not turn.
constexpr double kMinimumSpin = 1e-7;

}  // namespace

BodyTurn BodyTurn::Of(const Wm3::Vector3d& rkAngularVelocity, double dDt, double dLimit, double dAngleAtLimit)
{
    BodyTurn kTurn{Wm3::Vector3d(), 0.0, false};
    const double dSpin = rkAngularVelocity.Length();
    if (dSpin > kMinimumSpin)
    {
        kTurn.m_kAxis = rkAngularVelocity * (1.0 / dSpin);
        kTurn.m_dAngle = dSpin * dDt;
    }
    if (Wm3::Mathd::FAbs(kTurn.m_dAngle) > dLimit)
    {
        kTurn.m_dAngle = dAngleAtLimit;
        kTurn.m_bLimited = true;
    }
    return kTurn;
}
