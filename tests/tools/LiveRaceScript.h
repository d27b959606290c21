#pragma once

#include "bx/race/RaceData.h"
#include "platform/wm3/object/Pointer.h"

#include <cstdint>
#include <string>
#include <vector>

class RunnerTrack;

// An input script (InputScript.h) that rides a track in the game's live
// race from its start to the finish, made by riding the track beforehand as
// the game will: at the fixed frame time, with the accelerate key pressed
// at the start frame, the keys decided at each frame by the centre-line
// rider from where the bike is, and no race time in the frames of a pause
// (Escape pressed at its first frame and again at its last + 1).
struct LiveRaceScript
{
    bool Finished = false;         // the rider reached the finish
    std::string Text;              // the script's lines
    std::int64_t FinishFrame = 0;  // the frame in which the bike crossed the finish
    std::vector<int> Checkpoints;  // the ride's checkpoint times (ms), the finish last
    int Time = 0;                  // the ride's time at the finish (ms)
    // The ride as recorded (its key events and snapshots).
    Wm3::Pointer<RaceData> Ride;

    // The ride of a player with the default key bindings (the arrow keys) and
    // the profile's default beginner flag, from iStartFrame at frame time
    // dFrameTime, with a pause from the frame iPauseFrom (Escape pressed)
    // to iPauseTo (Escape pressed again) when iPauseFrom is after the start,
    // on the bike that an online race's credit iCredit seeds (0 off line).
    // The frame time as the game's option "-frametime" takes it, to the
    // last bit.
    static std::string FrameTimeOption(double dFrameTime);

    static LiveRaceScript Make(RunnerTrack& rkTrack, double dFrameTime, std::int64_t iStartFrame,
                               std::int64_t iPauseFrom = 0, std::int64_t iPauseTo = 0, int iCredit = 0);
};
