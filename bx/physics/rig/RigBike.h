#pragma once

#include <vector>

#include "bx/physics/BikeP.h"
#include "bx/physics/SystemP.h"
#include "bx/physics/rig/RigTrack.h"

// A scripted input of a rig ride, applied before the step whose counter
// (not yet raised) equals m_uiStep, as the race applies recorded keys.
struct RigControl
{
    enum Kind
    {
        // Adds m_dValue (m/s) to the main body's velocity along the bike's
        // heading.
        PUSH,
        // Turns the front axle to the angle m_dValue (radians) from straight.
        STEER
    };

    unsigned int m_uiStep;
    Kind m_eKind;
    double m_dValue;
};

// One bike riding headless on a rig track: its own world stepped at the
// race's step (0.015f) over the track's collision world, the bike placed on
// the centre line as the race places it at the start, and steps run as the
// race runs them.
class RigBike
{
public:
    // The race's step length: the single-precision 0.015 widened.
    static constexpr double STEP_LENGTH = static_cast<double>(0.015f);

    // Places the bike at arc length fStart of the centre line, facing along
    // it (columns Y x d unnormalised, Y, d), on the ground below that point
    // (at height 500 where there is none) plus dDrop, at rest, with its hull
    // filed in the track's collision world. Controls must be in step order.
    RigBike(RigTrack& rkTrack, float fStart, double dDrop, unsigned int uiSeed, std::vector<RigControl> kControls);

    RigBike(const RigBike&) = delete;
    RigBike& operator=(const RigBike&) = delete;

    // One step as the race runs it: the hull re-filed at the current pose,
    // this step's controls, the step counter raised, the world stepped, then
    // a frame update (which empties the force records).
    void Step();

    BikeP& GetBike() { return *m_pkBike; }
    SystemP& GetSystem() { return m_kSystem; }

private:
    void ApplyControl(const RigControl& rkControl);

    SystemP m_kSystem;
    BikeP* m_pkBike;
    std::vector<RigControl> m_kControls;
    size_t m_uiNextControl;
};
