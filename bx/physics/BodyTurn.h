#pragma once

#include "platform/wm3/math/Vector3.h"

// The turn of one step of a body spinning at w over dt: about w / |w| by
// |w| dt, none (angle 0, zero axis: exactly the identity) when |w| is at
// most 1e-7. A turn whose angle exceeds the limit is cut to the angle at
// the limit and marked, so that the body can stop its spin.
struct BodyTurn
{
    Wm3::Vector3d m_kAxis;
    double m_dAngle;
    bool m_bLimited;

    static BodyTurn Of(const Wm3::Vector3d& rkAngularVelocity, double dDt, double dLimit, double dAngleAtLimit);
};
