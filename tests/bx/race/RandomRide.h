#pragma once

#include <string>

#include "base/core/String.h"

// Rides with input nobody chose, for guarding the ride contract across
// builds: a seeded generator presses and releases the five controls at
// random steps of a live ride on the generated course (the bike leaves the
// course area and falls, and is put back), for a random number of steps.
// One build records them; other builds replay the ride texts and must end
// with the same outcome text, to the bit.
//
// The outcome text holds, one "name: value" line each: the state the replay
// ends in (stopped, or finished when the ride reached the finish), the ride
// time, the checkpoint times, the distance, the falls, the steps, the
// snapshots of the ride with the SHA-256 of their bytes, the bike's state
// after the last step (hexadecimal), the recording's snapshots the replay
// compared and those that differed.
class RandomRide
{
public:
    // Rides recorded by the recording build, seeds 1 .. RIDE_QUANTITY.
    static constexpr unsigned int RIDE_QUANTITY = 16;

    struct Recording
    {
        Wm3::String m_kRideText;
        // The outcome the replay must give.
        std::string m_kOutcome;
        int m_iFalls = 0;
    };

    // The ride of the seed, ridden live one step per frame.
    static Recording Record(unsigned int uiSeed);

    // The outcome of replaying the ride text as a ghost, at a frame time
    // chosen by the seed (0.016, 0.1, 0.5 or 2.0 s); false, with the reason
    // in rkOutcome, when the text is no ride or the replay never ends.
    static bool Replay(const Wm3::String& rkRideText, unsigned int uiSeed, std::string& rkOutcome);
};
