#pragma once

#include "bx/physics/BikeP.h"
#include "bx/physics/TrackCurve.h"

// The built-in rider of demo rides: it pedals below CRUISE_SPEED and steers
// at the centre-line point LOOK_AHEAD metres beyond the bike's own place on
// the line, holding the left or right key while the heading is off by more
// than STEER_ANGLE radians.
class CentreLineSteering
{
public:
    static constexpr float LOOK_AHEAD = 8.0f;
    static constexpr double CRUISE_SPEED = 9.0;
    static constexpr double STEER_ANGLE = 0.03;

    // The bike's keys CONTROL_LEFT, CONTROL_RIGHT and CONTROL_ACCELERATE as
    // the rider wants them, for the bike at arc length fS of the line.
    static void GetWantedKeys(const BikeP& rkBike, const TrackCurve& rkCurve, float fS, bool abWanted[3]);

    // Presses and releases the keys on rkBike (BikeP::SetControl) where they
    // change; fS is the bike's place on the line.
    void Steer(BikeP& rkBike, const TrackCurve& rkCurve, float fS);

    static constexpr int KEYS[3] = {BikeP::CONTROL_LEFT, BikeP::CONTROL_RIGHT, BikeP::CONTROL_ACCELERATE};

private:
    bool m_abHeld[3] = {false, false, false};
};
