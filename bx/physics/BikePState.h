#pragma once

#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Vector3.h"

// What the bike's presentation reads of a bike after a step (BikeP::GetState):
// where it is and where it goes, how it turns, leans, steers and pedals, and
// how its wheels and sprung masses move. Index 0 is the front, 1 the rear.
struct BikePState
{
    bool m_bCrashed = false;
    double m_dDt = 0.0;
    double m_dTime = 0.0;
    double m_dPedalRate = 0.0;
    Wm3::Vector3f m_kPosition;
    Wm3::Vector3f m_kNextPosition;
    Wm3::Matrix3f m_kEndOrientation;
    Wm3::Matrix3f m_kStartOrientation;
    double m_adSteeringSine[2] = {0.0, 0.0};
    double m_adPreviousCompression[2] = {0.0, 0.0};
    double m_adCompression[2] = {0.0, 0.0};
    double m_adNoise[2] = {0.0, 0.0};
    double m_adPreviousNoise[2] = {0.0, 0.0};
    double m_adPreviousSpinAngle[2] = {0.0, 0.0};
    double m_adSpinAngle[2] = {0.0, 0.0};
    bool m_bWheelDown = false;
    double m_dJumpCharge = 0.0;
    int m_iPedalInput = 0;
};
