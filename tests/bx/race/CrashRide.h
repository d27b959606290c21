#pragma once

#include <string>

#include "bx/physics/rig/RigTrack.h"
#include "bx/race/RaceData.h"
#include "bx/race/RaceMode.h"
#include "platform/wm3/object/Pointer.h"

class RaceBike;

// A scripted ride on a flat street track with a wall across the line: the
// bike pedals straight into the wall, the rider is thrown off, the bike gets
// up 30 units back and is steered past the wall to the finish.
class CrashRide
{
public:
    // Checkpoints along the line; the last is the finish.
    static constexpr int FINISH = 60;
    // The ride's frame: one step per frame, as the live race runs it.
    static constexpr double TIME_LIMIT = 90.0;

    CrashRide();

    // The noise seed of the ride.
    static int GetCredit();

    RigTrack& GetTrack() { return m_kTrack; }
    // The track, its checkpoints and the training race type set on the mode.
    void SetTrack(RaceMode& rkMode);
    // The ride's keys as a recording (finished, with a time beyond the ride,
    // so that it never times out).
    Wm3::Pointer<RaceData> Script() const;
    // The keys pressed into a live bike at the step they belong to.
    void Press(RaceBike& rkBike) const;
    // The keys appended to a record's key events.
    void AppendKeys(RaceData& rkRecord) const;

private:
    RigTrack m_kTrack;
};
