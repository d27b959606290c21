/*
 * Blends two orientations along the arc between them; fT is not clamped here.
 */
#include "bx/physics/Slerp.h"

#include "platform/wm3/math/Math.h"

Wm3::Quaternionf Slerp(const Wm3::Quaternionf& rkP, const Wm3::Quaternionf& rkQ, float fT)
{
    const float fCos = rkP.Dot(rkQ);
    const float fAngle = Wm3::Mathf::ACos(Wm3::Mathf::FAbs(fCos));
    // Equal or opposite quaternions would make the sine below zero, so this return prevents a
    // division by zero.
    if (Wm3::Mathf::FAbs(fAngle) < Wm3::Mathf::ZERO_TOLERANCE)
        return rkP;
    const float fInverseSin = 1.0f / Wm3::Mathf::Sin(fAngle);
    const Wm3::Quaternionf kQ = fCos < 0.0f ? -rkQ : rkQ;
    return rkP * (Wm3::Mathf::Sin((1.0f - fT) * fAngle) * fInverseSin) +
           kQ * (Wm3::Mathf::Sin(fT * fAngle) * fInverseSin);
}
