#pragma once

#include "bx/physics/BikeP.h"
#include "bx/physics/TrackCurve.h"

// A rider for headless rides that follows a track's centre line: it pedals
// below a cruising speed and steers toward the centre-line point a few
// metres ahead of where the bike is.
class CentreLineRider
{
public:
    static constexpr double CRUISE_SPEED = 9.0;
    static constexpr float LOOK_AHEAD = 8.0f;
    // Heading error (radians) below which the bars stay straight.
    static constexpr double STEER_ANGLE = 0.03;

    explicit CentreLineRider(const TrackCurve& rkCurve) : m_rkCurve(rkCurve) {}

    // Presses and releases the bike's keys for its next step. Answers the
    // centre-line length of the bike's position.
    float Steer(BikeP& rkBike);

private:
    const TrackCurve& m_rkCurve;
    bool m_abHeld[3] = {false, false, false};
};
