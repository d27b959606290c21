#pragma once

#include "platform/wm3/math/Vector3.h"

// What the race's wheel effects read of a bike (BikeP::GetWheelStates):
// per wheel (0 front, 1 rear) its contact point, whether its ray hit the
// ground and the main body's velocity at that point.
struct BikePWheelStates
{
    Wm3::Vector3d m_akContactPoint[2];
    bool m_abHit[2] = {false, false};
    Wm3::Vector3d m_akContactVelocity[2];
    // Always zero.
    double m_adReserved[2] = {0.0, 0.0};
};
