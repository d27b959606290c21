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
    // The keys the rider uses, in the order of Wanted's answer.
    static constexpr int KEY_QUANTITY = 3;
    static constexpr int KEYS[KEY_QUANTITY] = {BikeP::CONTROL_LEFT, BikeP::CONTROL_RIGHT, BikeP::CONTROL_ACCELERATE};

    explicit CentreLineRider(const TrackCurve& rkCurve) : m_rkCurve(rkCurve) {}

    // Whether each of KEYS should be held for the bike's next step, the bike
    // being at centre-line length fLength.
    void Wanted(const BikeP& rkBike, float fLength, bool abWanted[KEY_QUANTITY]) const;

    // Presses and releases the bike's keys for its next step (SetControl).
    // Answers the centre-line length of the bike's position (flat).
    float Steer(BikeP& rkBike);

private:
    const TrackCurve& m_rkCurve;
    bool m_abHeld[KEY_QUANTITY] = {false, false, false};
};
