/*
 * Seeds the generator's history and converts draws; the public constructor delegates to the
 * protected one.
 */
#include "base/random/Random.h"

namespace Wm3 {

Random::Random(unsigned int seed)
    : Random(seed, 19)
{
}

Random::Random(unsigned int seed, int discardedDraws)
{
    std::uint32_t s = seed;
    for (std::uint64_t& word : m_aulX)
    {
        // The product wraps modulo 2^32: seed 0 makes the first word 4294967295.
        s = s * 29943829u - 1u;
        word = s;
    }
    for (int i = 0; i < discardedDraws; ++i)
        Next();
}

double Random::GetDouble()
{
    return static_cast<double>(Next()) * (1.0 / 4294967296.0);
}

unsigned int Random::GetHistoryWord(int i) const
{
    return i >= 0 && i < 5 ? static_cast<unsigned int>(m_aulX[i]) : 0u;
}

}  // namespace Wm3
