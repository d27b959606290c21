/*
 * Pins vector arithmetic to exact results, largely by comparing component bit patterns instead of
 * allowing a tolerance, so a change in the order or kind of floating-point operations fails here
 * even when the values still look right. The Normalize cases go through one table-driven helper
 * for double and float, while division, dot, cross and conversion are checked inline. Expected
 * values are IEEE patterns in hexadecimal, 64 bits for double and 32 for float.
 */
#include "platform/wm3/math/Math.h"
#include "platform/wm3/math/Vector2.h"
#include "platform/wm3/math/Vector3.h"
#include "tests/platform/wm3/math/BitPatterns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using BitPatterns::BitsOf;
using BitPatterns::EntriesHaveBits;
using BitPatterns::HasBits;
using Wm3::Vector2d;
using Wm3::Vector2f;
using Wm3::Vector3;
using Wm3::Vector3d;
using Wm3::Vector3f;

namespace {

template <typename Real>
struct NormalizeCase
{
    Vector3<Real> vector;
    BitsOf<Real> x, y, z;
    // The length as Normalize returns it, which stays the measured one when the vector is set to
    // zero: (1e-8, 0, 0) becomes (0, 0, 0) but still returns 1e-8.
    BitsOf<Real> length;
};

template <typename Real>
void ExpectNormalized(const std::vector<NormalizeCase<Real>>& cases)
{
    for (const NormalizeCase<Real>& c : cases)
    {
        Vector3<Real> v = c.vector;
        const Real length = v.Normalize();
        EXPECT_TRUE(EntriesHaveBits<Real>(v, {c.x, c.y, c.z}))
            << c.vector.X() << " " << c.vector.Y() << " " << c.vector.Z();
        EXPECT_TRUE(HasBits(length, c.length));
    }
}

}  // namespace

// Normalize multiplies by 1/length (for (3, 3, 2) a division would give other
// bits), and a length at or below ZERO_TOLERANCE gives the zero vector.
TEST(Vector3, NormalizeScalesByTheReciprocalOfTheLengthAboveTheTolerance)
{
    ExpectNormalized<double>({
        {Vector3d(3, 3, 2), 0x3FE4779EED162FFBull, 0x3FE4779EED162FFBull, 0x3FDB4A293C1D954Full, 0x4012C2FC595456A7ull},
        {Vector3d(0.1, -0.7, 0.2), 0x3FC16B28F55D72D5ull, 0xBFEE7B87AD6388F4ull, 0x3FD16B28F55D72D5ull,
         0x3FE783DDB1A48E37ull},
        // Length exactly ZERO_TOLERANCE, then one ulp above it.
        {Vector3d(1e-8, 0, 0), 0, 0, 0, 0x3E45798EE2308C3Aull},
        {Vector3d(6e-9, -8e-9, 0), 0, 0, 0, 0x3E45798EE2308C3Aull},
        {Vector3d(std::nextafter(1e-8, 1.0), 0, 0), 0x3FF0000000000000ull, 0, 0, 0x3E45798EE2308C3Bull},
        {Vector3d(0, 0, 0), 0, 0, 0, 0},
    });
    // The float tolerance is 1e-6, where double has 1e-8. (6e-7, -8e-7, 0) has length 1e-6,
    // exactly at the limit, and gives zero; one float higher, 0x358637BE, gives a unit vector.
    ExpectNormalized<float>({
        {Vector3f(3, 3, 2), 0x3F23BCF8u, 0x3F23BCF8u, 0x3EDA514Au, 0x409617E3u},
        {Vector3f(0.1f, -0.7f, 0.2f), 0x3E0B5948u, 0xBF73DC3Eu, 0x3E8B5948u, 0x3F3C1EEDu},
        {Vector3f(1e-6f, 0, 0), 0, 0, 0, 0x358637BDu},
        {Vector3f(6e-7f, -8e-7f, 0), 0, 0, 0, 0x358637BDu},
        {Vector3f(std::nextafter(1e-6f, 1.0f), 0, 0), 0x3F800000u, 0, 0, 0x358637BEu},
    });
}

TEST(Vector3, NormalizeTurnsNaNIntoTheZeroVector)
{
    Vector3d v(std::numeric_limits<double>::quiet_NaN(), 1, 2);
    // NaN fails ordered comparisons, so the zero result needs scaling to be guarded by a test such
    // as length > tolerance. If length <= tolerance guarded the zero branch instead, NaN would be
    // multiplied into the components.
    EXPECT_TRUE(std::isnan(v.Normalize()));
    EXPECT_TRUE(EntriesHaveBits<double>(v, {0, 0, 0}));
}

// v / s is v times 1/s (5 / 3 divided directly would end in ...AB), and a
// zero divisor of either sign gives MAX_REAL components.
TEST(Vector3, DivisionMultipliesByTheReciprocalAndZeroGivesMaxReal)
{
    EXPECT_TRUE(EntriesHaveBits<double>(Vector3d(5, 10, -9.81) / 3.0,
                                        {0x3FFAAAAAAAAAAAAAull, 0x400AAAAAAAAAAAAAull, 0xC00A28F5C28F5C29ull}));
    EXPECT_TRUE(EntriesHaveBits<double>(Vector3d(5, 10, -9.81) / 7.0,
                                        {0x3FE6DB6DB6DB6DB6ull, 0x3FF6DB6DB6DB6DB6ull, 0xBFF66C405D9F7391ull}));
    // In float the reciprocal errs the other way: 1/3 rounds up to 0x3EAAAAAB, and five times that
    // gives 0x3FD55556, where 5 / 3 divided directly would give 0x3FD55555.
    EXPECT_TRUE(EntriesHaveBits<float>(Vector3f(5, 10, -9.81f) / 3.0f, {0x3FD55556u, 0x40555556u, 0xC05147AFu}));
    EXPECT_TRUE(EntriesHaveBits<float>(Vector3f(5, 10, -9.81f) / 7.0f, {0x3F36DB6Eu, 0x3FB6DB6Eu, 0xBFB36204u}));
    EXPECT_TRUE(EntriesHaveBits<double>(Vector2d(5, 10) / 3.0, {0x3FFAAAAAAAAAAAAAull, 0x400AAAAAAAAAAAAAull}));
    EXPECT_TRUE(EntriesHaveBits<float>(Vector2f(5, 10) / 3.0f, {0x3FD55556u, 0x40555556u}));

    const double maxDouble = Wm3::Math<double>::MAX_REAL;
    const float maxFloat = Wm3::Math<float>::MAX_REAL;
    // Both zeros compare equal to 0, so one equality test catches them. Plain IEEE division would
    // give minus infinity for -1 / 0.0 and NaN for 0 / 0.0; here the dividend does not affect the
    // result.
    for (double zero : {0.0, -0.0})
    {
        EXPECT_EQ(Vector3d(-1, 0, 2) / zero, Vector3d(maxDouble, maxDouble, maxDouble)) << zero;
        Vector3d v(3, -4, 0);
        v /= zero;
        EXPECT_EQ(v, Vector3d(maxDouble, maxDouble, maxDouble)) << zero;
        EXPECT_EQ(Vector2d(-1, 0) / zero, Vector2d(maxDouble, maxDouble)) << zero;
        const float zeroFloat = static_cast<float>(zero);
        EXPECT_EQ(Vector3f(-1, 0, 2) / zeroFloat, Vector3f(maxFloat, maxFloat, maxFloat)) << zero;
        EXPECT_EQ(Vector2f(-1, 0) / zeroFloat, Vector2f(maxFloat, maxFloat)) << zero;
    }
}

// The dot product sums x, then y, then z: (1 + 1e16) - 1e16 is 0 where
// 1 + (1e16 - 1e16) would be 1.
TEST(Vector3, DotSumsLeftToRightAndCrossIsRightHanded)
{
    // Doubles near 1e16 are 2 apart, so 1 + 1e16 rounds back to 1e16 and the 1 is lost. With the 1
    // last, the large terms cancel first and it survives.
    EXPECT_TRUE(HasBits(Vector3d(1, 1e16, -1e16).Dot(Vector3d(1, 1, 1)), 0x0000000000000000ull));
    EXPECT_TRUE(HasBits(Vector3d(1e16, -1e16, 1).Dot(Vector3d(1, 1, 1)), 0x3FF0000000000000ull));
    EXPECT_TRUE(HasBits(Vector3f(1, 1e8f, -1e8f).Dot(Vector3f(1, 1, 1)), 0x00000000u));
    EXPECT_TRUE(HasBits(Vector3d(1, 2, 2).Length(), 0x4008000000000000ull));

    EXPECT_EQ(Vector3d(1, 0, 0).Cross(Vector3d(0, 1, 0)), Vector3d(0, 0, 1));
    EXPECT_EQ(Vector3d(0, 1, 0).Cross(Vector3d(0, 0, 1)), Vector3d(1, 0, 0));
    EXPECT_EQ(Vector3f(0, 0, 1).Cross(Vector3f(1, 0, 0)), Vector3f(0, 1, 0));
    // The x component is (-1.7)(-0.6) - (2.9)(0.05) = 1.02 - 0.145 = 0.875. The float result below
    // ends two units higher in the last place, so the two types need separate patterns.
    EXPECT_TRUE(EntriesHaveBits<double>(Vector3d(0.3, -1.7, 2.9).Cross(Vector3d(4.1, 0.05, -0.6)),
                                        {0x3FEC000000000000ull, 0x402823D70A3D70A3ull, 0x401BF0A3D70A3D6Full}));
    EXPECT_TRUE(EntriesHaveBits<float>(Vector3f(0.3f, -1.7f, 2.9f).Cross(Vector3f(4.1f, 0.05f, -0.6f)),
                                       {0x3F600002u, 0x41411EB9u, 0x40DF851Fu}));
}

TEST(Vector3, NarrowingRoundsEachComponentToNearestAndWideningIsExact)
{
    // 1e-50 is below the smallest float and becomes zero, and -1e39 is beyond the float range and
    // becomes minus infinity. Widening keeps what narrowing left, so 0.1 does not regain its lost
    // bits.
    const Vector3f narrowed(Vector3d(0.1, 1e-50, -1e39));
    EXPECT_TRUE(EntriesHaveBits<float>(narrowed, {0x3DCCCCCDu, 0x00000000u, 0xFF800000u}));
    EXPECT_TRUE(EntriesHaveBits<double>(Vector3d(narrowed), {0x3FB99999A0000000ull, 0, 0xFFF0000000000000ull}));
    EXPECT_TRUE(EntriesHaveBits<float>(Vector2f(Vector2d(0.1, -0.1)), {0x3DCCCCCDu, 0xBDCCCCCDu}));
}
