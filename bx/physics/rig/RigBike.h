#pragma once

#include <vector>

#include "bx/physics/BikeP.h"
#include "bx/physics/SystemP.h"
#include "bx/physics/rig/RigTrack.h"
#include "platform/arbor/stream/KeyEventStream.h"

// A scripted input of a rig ride, applied before the step whose counter
// (not yet raised) equals m_uiStep, as the race applies recorded keys.
struct RigControl
{
    enum Kind
    {
        // Adds m_dValue (m/s) to the main body's velocity along the bike's
        // heading.
        PUSH,
        // A key event: BikeP::SetControl(m_iKey, pressed).
        PRESS,
        RELEASE
    };

    static RigControl Push(unsigned int uiStep, double dSpeed) { return {uiStep, PUSH, dSpeed, 0}; }
    static RigControl Press(unsigned int uiStep, int iKey) { return {uiStep, PRESS, 0.0, iKey}; }
    static RigControl Release(unsigned int uiStep, int iKey) { return {uiStep, RELEASE, 0.0, iKey}; }

    unsigned int m_uiStep;
    Kind m_eKind;
    double m_dValue;
    int m_iKey;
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
    // With bDebug the bike gets a debug node (as a developer's bike does)
    // and draws its debug lines.
    RigBike(RigTrack& rkTrack, float fStart, double dDrop, unsigned int uiSeed, std::vector<RigControl> kControls,
            bool bDebug = false);

    RigBike(const RigBike&) = delete;
    RigBike& operator=(const RigBike&) = delete;

    // One step as the race runs it: the hull re-filed at the current pose,
    // this step's controls (then this step's events of the replayed
    // stream), the step counter raised, the world stepped, then a frame
    // update (which empties the force records).
    void Step();

    // Key events applied from now on are also pushed to the stream, at the
    // step they take effect (null stops recording; not owned).
    void RecordKeys(Wm3::KeyEventStream* pkStream) { m_pkRecord = pkStream; }
    // Each step also applies the stream's events of that step, as a replay
    // does (null stops; not owned).
    void ReplayKeys(Wm3::KeyEventStream* pkStream) { m_pkReplay = pkStream; }

    BikeP& GetBike() { return *m_pkBike; }
    SystemP& GetSystem() { return m_kSystem; }

private:
    void ApplyControl(const RigControl& rkControl);

    SystemP m_kSystem;
    BikeP* m_pkBike;
    std::vector<RigControl> m_kControls;
    size_t m_uiNextControl;
    Wm3::KeyEventStream* m_pkRecord;
    Wm3::KeyEventStream* m_pkReplay;
};
