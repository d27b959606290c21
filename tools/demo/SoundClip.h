#pragma once

#include <vector>

// Mono sound, samples in -1 .. 1 at a rate in Hz.
struct SoundClip
{
    int m_iRate;
    std::vector<float> m_kSamples;
};
