/*
 * Turns the bike's pose into key events: Steer looks up the bike's length on the curve, Wanted
 * picks the keys for it, and only differences from m_abHeld reach the bike. That held state
 * belongs to one bike, so a rider must stay with the same one.
 */
#include "bx/physics/rig/CentreLineRider.h"

#include <cmath>

void CentreLineRider::Wanted(const BikeP& rkBike, float fLength, bool abWanted[KEY_QUANTITY]) const
{
    const Wm3::Vector3d kP = rkBike.GetPosition();
    const Wm3::Vector3f kTarget = m_rkCurve.GetPosition(fLength + LOOK_AHEAD);
    const Wm3::Vector3d kForward = rkBike.GetOrientation().GetColumn(2);
    const double dX = kTarget.X() - kP.X(), dZ = kTarget.Z() - kP.Z();
    // Signed ground-plane angle from heading to target: facing +z, a target 1 towards +x and 8
    // ahead gives atan2(1, 8), about 0.12, so left is wanted.
    const double dAngle = std::atan2(kForward.Z() * dX - kForward.X() * dZ, kForward.X() * dX + kForward.Z() * dZ);
    abWanted[0] = dAngle > STEER_ANGLE;
    abWanted[1] = dAngle < -STEER_ANGLE;
    abWanted[2] = rkBike.GetVelocity().Length() < CRUISE_SPEED;
}

float CentreLineRider::Steer(BikeP& rkBike)
{
    const Wm3::Vector3d kP = rkBike.GetPosition();
    const float fLength = m_rkCurve.GetLength(
        Wm3::Vector3f(static_cast<float>(kP.X()), static_cast<float>(kP.Y()), static_cast<float>(kP.Z())), true);
    bool abWanted[KEY_QUANTITY];
    Wanted(rkBike, fLength, abWanted);
    for (int k = 0; k < KEY_QUANTITY; ++k)
    {
        if (abWanted[k] != m_abHeld[k])
        {
            m_abHeld[k] = abWanted[k];
            rkBike.SetControl(KEYS[k], abWanted[k]);
        }
    }
    return fLength;
}
