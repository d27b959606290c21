/*
 * Pins the constants of Math to exact bit patterns and checks that its ACos clamps arguments
 * outside [-1, 1], in double and in float. One templated helper runs the same table for both
 * types; inside the domain the result must match DeterministicMath::ACos bit for bit.
 */
#include "platform/wm3/math/DeterministicMath.h"
#include "platform/wm3/math/Math.h"
#include "tests/platform/wm3/math/BitPatterns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using BitPatterns::HasBits;
using Wm3::Math;

TEST(Math, ConstantsHaveTheirDecidedBits)
{
    EXPECT_TRUE(HasBits(Math<double>::PI, 0x400921FB54442D18ull));
    EXPECT_TRUE(HasBits(Math<float>::PI, 0x40490FDBu));
    EXPECT_TRUE(HasBits(Math<double>::MAX_REAL, 0x7FEFFFFFFFFFFFFFull));
    EXPECT_TRUE(HasBits(Math<float>::MAX_REAL, 0x7F7FFFFFu));
    EXPECT_TRUE(HasBits(Math<double>::ZERO_TOLERANCE, 0x3E45798EE2308C3Aull));  // 1e-08
    EXPECT_TRUE(HasBits(Math<float>::ZERO_TOLERANCE, 0x358637BDu));             // 1e-06f
}

namespace {

template <typename Real>
void ExpectClampedACos()
{
    const Real one = 1;
    // The next representable value after 1, in float 1 + 2^-23, is the smallest overshoot that
    // rounding can leave.
    const Real justAboveOne = std::nextafter(one, static_cast<Real>(2));
    const Real infinity = std::numeric_limits<Real>::infinity();
    struct Case
    {
        Real x;
        Real expected;
    };
    const std::vector<Case> cases = {
        {one, 0},
        {justAboveOne, 0},
        {7, 0},
        {-one, Math<Real>::PI},
        {-justAboveOne, Math<Real>::PI},
        {-infinity, Math<Real>::PI},
        {static_cast<Real>(0.5), Wm3::DeterministicMath::ACos(static_cast<Real>(0.5))},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(HasBits(Math<Real>::ACos(c.x), BitPatterns::Bits(c.expected))) << c.x;
    // NaN needs its own check because clamping with std::max(-1, x) would turn it into -1 and
    // return PI.
    EXPECT_TRUE(std::isnan(Math<Real>::ACos(std::numeric_limits<Real>::quiet_NaN())));
}

}  // namespace

// acos of a rounded dot product just past 1 is 0, not NaN.
TEST(Math, ACosIsClampedToItsDomain)
{
    ExpectClampedACos<double>();
    ExpectClampedACos<float>();
}
