#pragma once

namespace Sound {

// The sound library's own generator of draws from 0 to 32767 (random start
// offsets, the emitters' picks and pauses), the same on every platform and
// seedable for tests.
class SoundRandom
{
public:
    static constexpr int MAX = 32767;

    static void Seed(unsigned int uiSeed);
    static int Next();
    // Next() / 32767.0: 0 to 1, both included.
    static double NextUnit();
};

}  // namespace Sound
