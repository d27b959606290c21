/*
 * Draws come from one generator, built on first use with seed 1, so unseeded runs repeat the same
 * sequence.
 */
#include "sound/AudioHub/SoundRandom.h"

#include "base/random/Random.h"

namespace Sound {

namespace {

Wm3::Random& Generator()
{
    static Wm3::Random s_kGenerator(1);
    return s_kGenerator;
}

}  // namespace

void SoundRandom::Seed(unsigned int uiSeed)
{
    Generator() = Wm3::Random(uiSeed);
}

int SoundRandom::Next()
{
    // The shift leaves the top 15 of 32 bits, 0 to 32767.
    return static_cast<int>(Generator().Next() >> 17);
}

double SoundRandom::NextUnit()
{
    return Next() / static_cast<double>(MAX);
}

}  // namespace Sound
