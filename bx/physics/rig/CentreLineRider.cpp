#include "bx/physics/rig/CentreLineRider.h"

#include <cmath>

float CentreLineRider::Steer(BikeP& rkBike)
{
    const Wm3::Vector3d kP = rkBike.GetPosition();
    const float fLength =
        m_rkCurve.GetLength(Wm3::Vector3f(static_cast<float>(kP.X()), static_cast<float>(kP.Y()),
                                          static_cast<float>(kP.Z())),
                            true);
    const Wm3::Vector3f kTarget = m_rkCurve.GetPosition(fLength + LOOK_AHEAD);
    const Wm3::Vector3d kForward = rkBike.GetOrientation().GetColumn(2);
    const double dX = kTarget.X() - kP.X(), dZ = kTarget.Z() - kP.Z();
    const double dAngle = std::atan2(kForward.Z() * dX - kForward.X() * dZ, kForward.X() * dX + kForward.Z() * dZ);
    const bool abWanted[3] = {dAngle > STEER_ANGLE, dAngle < -STEER_ANGLE, rkBike.GetVelocity().Length() < CRUISE_SPEED};
    const int aiKey[3] = {BikeP::CONTROL_LEFT, BikeP::CONTROL_RIGHT, BikeP::CONTROL_ACCELERATE};
    for (int k = 0; k < 3; ++k)
    {
        if (abWanted[k] != m_abHeld[k])
        {
            m_abHeld[k] = abWanted[k];
            rkBike.SetControl(aiKey[k], abWanted[k]);
        }
    }
    return fLength;
}
