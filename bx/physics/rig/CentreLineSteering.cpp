/*
 * Picks the keys without any state in GetWantedKeys, then has Steer send only the changes. The
 * caller supplies the arc length, and m_abHeld must mirror the keys of one bike, starting with all
 * released.
 */
#include "bx/physics/rig/CentreLineSteering.h"

#include <cmath>

void CentreLineSteering::GetWantedKeys(const BikeP& rkBike, const TrackCurve& rkCurve, float fS, bool abWanted[3])
{
    const Wm3::Vector3d kP = rkBike.GetPosition();
    const Wm3::Vector3f kTarget = rkCurve.GetPosition(fS + LOOK_AHEAD);
    const Wm3::Vector3d kForward = rkBike.GetOrientation().GetColumn(2);
    const double dX = kTarget.X() - kP.X(), dZ = kTarget.Z() - kP.Z();
    // The left key turns the bike towards its +x side.
    const double dAngle = std::atan2(kForward.Z() * dX - kForward.X() * dZ, kForward.X() * dX + kForward.Z() * dZ);
    // Between -0.03 and 0.03 neither steering key is wanted, so a small heading error leaves the
    // bars alone.
    abWanted[0] = dAngle > STEER_ANGLE;
    abWanted[1] = dAngle < -STEER_ANGLE;
    abWanted[2] = rkBike.GetVelocity().Length() < CRUISE_SPEED;
}

void CentreLineSteering::Steer(BikeP& rkBike, const TrackCurve& rkCurve, float fS)
{
    bool abWanted[3];
    GetWantedKeys(rkBike, rkCurve, fS, abWanted);
    for (int k = 0; k < 3; ++k)
    {
        if (abWanted[k] != m_abHeld[k])
            rkBike.SetControl(KEYS[k], abWanted[k]);
        m_abHeld[k] = abWanted[k];
    }
}
