/*
 * Pins the generator to fixed numbers for four seeds, so that a change to seeding, recurrence or
 * scaling shows up. The vectors table drives the tests in stages: SeededHistory exposes the words
 * right after seeding, then Next and GetDouble are compared from freshly constructed generators.
 */
#include "base/random/Random.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Opens the seeded history to the tests: constructed without discarded draws.
class SeededHistory : public Wm3::Random
{
public:
    // The 0 suppresses the discarded draws, which would otherwise have replaced the seeded words
    // before a test could read them.
    explicit SeededHistory(unsigned int seed) : Random(seed, 0) {}
    using Random::GetHistoryWord;
};

struct Vector
{
    unsigned int seed;
    std::array<unsigned int, 5> seeded;  // x0 to x4 before the discarded draws
    std::array<unsigned int, 8> draws;   // the first draws after construction
    std::array<double, 8> doubles;       // GetDouble in place of those draws
};

// Computed apart from this code, from the seeding rule and the recurrence.
const Vector vectors[] = {
    {0u,
     {0xFFFFFFFFu, 0xFE3717EAu, 0x61010631u, 0xE9F9EA04u, 0x84B3D253u},
     {0x562C640Bu, 0x959407E5u, 0x56592FBAu, 0xCBADCE5Du, 0x1D1CF1F9u, 0x35D73AB8u, 0x6493C518u,
      0xB37C1D97u},
     {0.3366148497443646, 0.5842900213319808, 0.33729837695136666, 0.7956208207178861,
      0.11372291878797114, 0.2103153895586729, 0.3928797896951437, 0.7011126035358757}},
    {1u,
     {0x01C8E814u, 0x9B6D29A3u, 0xD808225Eu, 0x4F4001B5u, 0x8C342BD8u},
     {0xDAE16382u, 0x7F073001u, 0x9619EEEAu, 0x2BB2C748u, 0xB9B5F4CAu, 0x1ECE7469u, 0x70AFAB41u,
      0x1C9233F4u},
     {0.8550016586668789, 0.49620342277921736, 0.5863332101143897, 0.17069669254124165,
      0.7254326813854277, 0.12033774913288653, 0.44018049561418593, 0.1116058798506856}},
    {12345u,
     {0x113F9CACu, 0x2293BA1Bu, 0x36DEBC36u, 0x9B06606Du, 0x4110B0F0u},
     {0x5E782B39u, 0x17227A06u, 0xA3F1A80Fu, 0x06336D5Du, 0x4F16F971u, 0x3DF84287u, 0xB480D54Cu,
      0xBCDC290Du},
     {0.36902113095857203, 0.09036982199177146, 0.6404061352368444, 0.024222216801717877,
      0.3089443112257868, 0.24206939502619207, 0.7050908384844661, 0.7377343804109842}},
    {0xFFFFFFFFu,
     {0xFE3717EAu, 0x61010631u, 0xE9F9EA04u, 0x84B3D253u, 0x7D3378CEu},
     {0xB1A15025u, 0x95403D79u, 0xAF91E519u, 0xA41F5CF6u, 0xCB972E7Eu, 0x043D0416u, 0xA36A9985u,
      0x594F5B48u},
     {0.6938676920253783, 0.5830114765558392, 0.6858199296984822, 0.6411035633645952,
      0.7952755982987583, 0.016556029673665762, 0.6383453321177512, 0.3488671351224184}},
};

}  // namespace

TEST(Random, SeedZeroStartsWithAllBitsSet)
{
    // In the table, x1 to x4 of seed 0 equal x0 to x3 of seed 0xFFFFFFFF, both starting with
    // 0xFE3717EA.
    EXPECT_EQ(SeededHistory(0).GetHistoryWord(0), 0xFFFFFFFFu);
}

TEST(Random, SeedingFillsTheHistoryInOrder)
{
    for (const Vector& v : vectors)
    {
        const SeededHistory history(v.seed);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(history.GetHistoryWord(i), v.seeded[i]) << "seed " << v.seed << " x" << i;
    }
}

TEST(Random, DrawsMatchTheFrozenSequence)
{
    for (const Vector& v : vectors)
    {
        // A new generator for each row restarts the sequence, because every draw advances the
        // history.
        Wm3::Random random(v.seed);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(random.Next(), v.draws[i]) << "seed " << v.seed << " draw " << i;
    }
}

TEST(Random, GetDoubleIsTheDrawScaledExactlyIntoTheUnitInterval)
{
    for (const Vector& v : vectors)
    {
        // GetDouble uses up one draw per call, so it needs its own generator to line up with the
        // draws column. The first value for seed 0 is 0x562C640B / 2^32 = 0.33661..., and since a
        // 32-bit integer divided by a power of two fits a double exactly, the comparison needs no
        // tolerance.
        Wm3::Random random(v.seed);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(random.GetDouble(), v.doubles[i]) << "seed " << v.seed << " draw " << i;
    }
}
