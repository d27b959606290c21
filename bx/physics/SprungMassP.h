#pragma once

#include "platform/wm3/math/Vector3.h"

// One of the bike's two sprung masses, which stand for the rider's legs over
// the front and the rear wheel: a mass on a spring along an axis of the
// bike's visual frame, mounted at a lever along the body's z axis
// (BikeP::StepSprungMass moves it and pushes the main body back).
struct SprungMassP
{
    double m_dRestPosition = 0.4;
    double m_dStiffness = 3000.0;
    double m_dMass = 0.0;
    double m_dPreviousPosition = 0.4;
    Wm3::Vector3d m_kAxis = Wm3::Vector3d(0.0, 1.0, 0.0);
    double m_dVelocity = 0.0;
    double m_dPosition = 0.4;
    Wm3::Vector3d m_kLever;
};
