/*
 * Freezes the arithmetic of Matrix3 in double and float: storage order, products, inverse and
 * axis-angle rotations. Most results are compared by bit pattern, so a change in the order or
 * grouping of the operations fails even when the new result is just as accurate. Looser checks
 * beside the frozen bits, such as a matrix times its inverse, show that the pinned values are also
 * mathematically right. The fixed matrices A and B and the MaxDifference helper serve several of
 * the tests.
 */
#include "platform/wm3/math/DeterministicMath.h"
#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Vector3.h"
#include "tests/platform/wm3/math/BitPatterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using BitPatterns::Bits;
using BitPatterns::EntriesHaveBits;
using BitPatterns::HasBits;
using Wm3::Matrix3;
using Wm3::Matrix3d;
using Wm3::Matrix3f;
using Wm3::Vector3d;
using Wm3::Vector3f;

namespace {

// Most entries of A have no exact binary form, so its products round and reveal the order of the
// operations. Its determinant is 0.8, far from the singular limit.
const Matrix3d A(0.9, -0.3, 0.1, 0.2, 0.8, -0.5, -0.4, 0.6, 0.7);
const Matrix3d B(1.5, 0.25, -2.0, 0.125, 3.0, 0.5, -0.75, 1.0, 2.5);

// Largest absolute entry of a - b.
template <typename Real>
Real MaxDifference(const Matrix3<Real>& a, const Matrix3<Real>& b)
{
    Real largest = 0;
    for (int i = 0; i < 9; ++i)
        largest = std::max(largest, std::fabs(a[i] - b[i]));
    return largest;
}

}  // namespace

TEST(Matrix3, ColumnsAreTheGivenVectorsAndEntriesRunRowByRow)
{
    const Vector3d s(1, 2, 3), u(4, 5, 6), f(7, 8, 9);
    const Matrix3d m(s, u, f);
    EXPECT_EQ(m, Matrix3d(1, 4, 7, 2, 5, 8, 3, 6, 9));
    EXPECT_EQ(m.GetColumn(0), s);
    EXPECT_EQ(m.GetColumn(2), f);
    // Row 2, column 1 is element 3 * 2 + 1 = 7 of the row-by-row storage; m[5] below is row 1,
    // column 2.
    EXPECT_EQ(m(2, 1), 6.0);
    EXPECT_EQ(m[5], 8.0);
    EXPECT_EQ(m.Transpose(), Matrix3d(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(Matrix3d::Diagonal(30, 30, 30), Matrix3d(30, 0, 0, 0, 30, 0, 0, 0, 30));
}

// Entry (i, j) of a product is (a(i,0) b(0,j) + a(i,1) b(1,j)) + a(i,2) b(2,j):
// with the row (1, 1e16, -1e16) the left-to-right sum is 0, not 1.
TEST(Matrix3, ProductsSumLeftToRight)
{
    // Doubles near 1e16 are 2 apart, so 1 + 1e16 rounds back to 1e16 and adding -1e16 leaves 0.
    // Adding the two large terms first would keep the 1. The matrix product below has a first
    // column of ones, so its entry (0, 0) is the same sum.
    const Matrix3d cancelling(1, 1e16, -1e16, 0, 1, 0, 0, 0, 1);
    EXPECT_TRUE(HasBits((cancelling * Vector3d(1, 1, 1)).X(), 0x0000000000000000ull));
    EXPECT_TRUE(HasBits((cancelling * Matrix3d(1, 0, 0, 1, 1, 0, 1, 0, 1))(0, 0), 0x0000000000000000ull));

    // Entry 0 is 1.35 - 0.0375 - 0.075 = 1.2375. For B * A it is 1.35 + 0.05 + 0.8 = 2.2, so
    // swapped operands cannot pass.
    EXPECT_TRUE(EntriesHaveBits<double>(A * B, {0x3FF3CCCCCCCCCCCDull, 0xBFE2666666666666ull, 0xBFFB333333333333ull,
                                                0x3FE8CCCCCCCCCCCDull, 0x3FFF333333333334ull, 0xBFF4000000000000ull,
                                                0xBFF0CCCCCCCCCCCDull, 0x4003333333333332ull, 0x4006CCCCCCCCCCCDull}));
    EXPECT_TRUE(EntriesHaveBits<double>(B * A, {0x400199999999999Aull, 0xBFF7333333333333ull, 0xBFF6000000000000ull,
                                                0x3FE0666666666668ull, 0x40054CCCCCCCCCCDull, 0xBFF2333333333334ull,
                                                0xBFF799999999999Aull, 0x4004333333333333ull, 0x3FF2CCCCCCCCCCCDull}));
    EXPECT_TRUE(EntriesHaveBits<double>(A * Vector3d(0.3, -1.1, 2.2),
                                        {0x3FEA3D70A3D70A3Eull, 0xBFFEB851EB851EB9ull, 0x3FE851EB851EB852ull}));
    // The float values come from float arithmetic, not from narrowing the double results: entry 0
    // below is one step under the float nearest to 1.2375.
    const Matrix3f af(A), bf(B);
    EXPECT_TRUE(EntriesHaveBits<float>(af * bf, {0x3F9E6665u, 0xBF133334u, 0xBFD99999u, 0x3F466666u, 0x3FF9999Au,
                                                 0xBFA00000u, 0xBF866666u, 0x4019999Au, 0x40366666u}));
    EXPECT_TRUE(EntriesHaveBits<float>(af * Vector3f(0.3f, -1.1f, 2.2f), {0x3F51EB86u, 0xBFF5C290u, 0x3F428F5Bu}));
}

// The adjugate is divided by the determinant, so diagonal matrices (the
// bodies' inertia tensors) invert to the exact reciprocals; multiplying by
// 1/det would miss them for diag(2, 2, 49) and for diag(30, 30, 30) in float.
TEST(Matrix3, InverseDividesTheAdjugateByTheDeterminant)
{
    // Entry 0 is the cofactor 0.8 * 0.7 + 0.5 * 0.6 = 0.86 over the determinant 0.8, that is
    // 1.075.
    EXPECT_TRUE(EntriesHaveBits<double>(A.Inverse(), {0x3FF1333333333333ull, 0x3FD599999999999Bull,
                                                      0x3FB6666666666665ull, 0x3FB3333333333336ull,
                                                      0x3FEACCCCCCCCCCCEull, 0x3FE2CCCCCCCCCCCEull,
                                                      0x3FE199999999999Bull, 0xBFE0CCCCCCCCCCCEull,
                                                      0x3FEF333333333334ull}));
    // Independent of the frozen bits: shows that they really describe an inverse.
    EXPECT_LT(MaxDifference(A * A.Inverse(), Matrix3d::IDENTITY), 1e-15);
    // A matrix whose determinant changes with the order of its three terms.
    const Matrix3d skewed(-0.9, 0.1, 0.5, -0.6, 0.8, 0.5, -0.8, -0.9, -0.5);
    // The three terms are about -0.045, -0.07 and 0.59, with the sum 0.475.
    EXPECT_TRUE(EntriesHaveBits<double>(skewed.Inverse(),
                                        {0x3FBAF286BCA1AF25ull, 0xBFEAF286BCA1AF27ull, 0xBFE79435E50D7943ull,
                                         0xBFF79435E50D7942ull, 0x3FFCA1AF286BCA1Aull, 0x3FD435E50D79435Eull,
                                         0x4003DFA9C4B73DFAull, 0xBFFDFA9C4B73DFA9ull, 0xBFF63B48C20563B5ull}));
    EXPECT_TRUE(EntriesHaveBits<float>(Matrix3f(skewed).Inverse(),
                                       {0x3DD79430u, 0xBF579434u, 0xBF3CA1AEu, 0xBFBCA1AFu, 0x3FE50D79u, 0x3EA1AF26u,
                                        0x401EFD4Eu, 0xBFEFD4E0u, 0xBFB1DA45u}));
    const Matrix3f af(A);
    EXPECT_TRUE(EntriesHaveBits<float>(af.Inverse(), {0x3F89999Au, 0x3EACCCCDu, 0x3DB33333u, 0x3D99999Au,
                                                      0x3F566667u, 0x3F166666u, 0x3F0CCCCDu, 0xBF066667u,
                                                      0x3F799999u}));

    struct Diagonal
    {
        double a, b, c;
    };
    // For diag(2, 2, 49) the last entry is 4 / 196. Both numbers are exact, so the single division
    // rounds just as 1 / 49 does; forming 1 / 196 first would round twice.
    for (const Diagonal& d : std::vector<Diagonal>{{30, 30, 30}, {2, 2, 49}, {2, 2, 41}, {0.5, 3, 7}})
    {
        EXPECT_EQ(Matrix3d::Diagonal(d.a, d.b, d.c).Inverse(), Matrix3d::Diagonal(1 / d.a, 1 / d.b, 1 / d.c))
            << d.a << " " << d.b << " " << d.c;
        const float a = static_cast<float>(d.a), b = static_cast<float>(d.b), c = static_cast<float>(d.c);
        EXPECT_EQ(Matrix3f::Diagonal(a, b, c).Inverse(), Matrix3f::Diagonal(1 / a, 1 / b, 1 / c))
            << d.a << " " << d.b << " " << d.c;
    }
}

// A determinant whose magnitude is at most ZERO_TOLERANCE gives the zero
// matrix; the smallest step above it inverts.
TEST(Matrix3, InverseOfASingularMatrixIsTheZeroMatrix)
{
    // The rows 1 to 9 give -3 + 12 - 9 = 0 exactly. The entries 1e-8 and -1e-8 put the determinant
    // right on the limit, so the comparison has to include equality and ignore the sign.
    for (const Matrix3d& m : {Matrix3d(), Matrix3d(1, 2, 3, 4, 5, 6, 7, 8, 9), Matrix3d::Diagonal(1e-8, 1, 1),
                              Matrix3d::Diagonal(-1e-8, 1, 1)})
        EXPECT_TRUE(EntriesHaveBits<double>(m.Inverse(), {0, 0, 0, 0, 0, 0, 0, 0, 0})) << m[0];
    // The determinant is 2e-8, so the first entry is 1 / 2e-8 = 5e7 and the other two are 2e-8 /
    // 2e-8 = 1.
    EXPECT_EQ(Matrix3d::Diagonal(2e-8, 1, 1).Inverse(), Matrix3d::Diagonal(5e7, 1, 1));
    for (const Matrix3f& m : {Matrix3f::Diagonal(1e-6f, 1, 1), Matrix3f::Diagonal(-1e-6f, 1, 1)})
        EXPECT_TRUE(EntriesHaveBits<float>(m.Inverse(), {0, 0, 0, 0, 0, 0, 0, 0, 0})) << m[0];
    EXPECT_EQ(Matrix3f::Diagonal(2e-6f, 1, 1).Inverse(), Matrix3f::Diagonal(5e5f, 1, 1));
}

TEST(Matrix3, AxisAngleOfTheZeroAxisAndAngleIsExactlyTheIdentity)
{
    // With angle 0 the sine and 1 - cos are both 0, so the axis drops out and need not have unit
    // length. Comparing bits also demands that the zeros are positive.
    EXPECT_TRUE(EntriesHaveBits<double>(Matrix3d::FromAxisAngle(Vector3d(), 0.0),
                                        {0x3FF0000000000000ull, 0, 0, 0, 0x3FF0000000000000ull, 0, 0, 0,
                                         0x3FF0000000000000ull}));
    EXPECT_TRUE(EntriesHaveBits<float>(Matrix3f::FromAxisAngle(Vector3f(), 0.0f),
                                       {0x3F800000u, 0, 0, 0, 0x3F800000u, 0, 0, 0, 0x3F800000u}));
    EXPECT_TRUE(EntriesHaveBits<double>(Matrix3d::IDENTITY, {0x3FF0000000000000ull, 0, 0, 0, 0x3FF0000000000000ull,
                                                             0, 0, 0, 0x3FF0000000000000ull}));
}

namespace {

template <typename Real>
struct AxisAngleCase
{
    Wm3::Vector3<Real> axis;  // normalised before use
    Real angle;
    // Nine patterns, row by row; ExpectAxisAngleBits reads indices 0 to 8 without checking the
    // size.
    std::vector<BitPatterns::BitsOf<Real>> bits;
};

template <typename Real>
void ExpectAxisAngleBits(const std::vector<AxisAngleCase<Real>>& cases)
{
    for (const AxisAngleCase<Real>& c : cases)
    {
        // Normalize works in place and the case is const, hence the copy. Its rounding in Real
        // feeds into the frozen bits.
        Wm3::Vector3<Real> axis = c.axis;
        axis.Normalize();
        const Matrix3<Real> r = Matrix3<Real>::FromAxisAngle(axis, c.angle);
        for (int i = 0; i < 9; ++i)
            EXPECT_TRUE(HasBits(r[i], c.bits[i])) << "angle " << c.angle << ", entry " << i;
        // The frozen bits are those of a rotation about the axis.
        const Real tolerance = static_cast<Real>(sizeof(Real) == 8 ? 1e-15 : 1e-6);
        // A rotation times its transpose is the identity, and it leaves its own axis where it is.
        // Both also hold for the opposite angle, so the direction of the turn is settled by the
        // quarter turn in the test below.
        EXPECT_LT(MaxDifference(r * r.Transpose(), Matrix3<Real>::IDENTITY), tolerance) << c.angle;
        EXPECT_LT((r * axis - axis).Length(), tolerance) << c.angle;
    }
}

}  // namespace

// Products are taken left to right (x y t, not x (y t)); the last axis of
// each table tells every other grouping apart.
TEST(Matrix3, AxisAngleTurnsCounterClockwiseWithTheFixedFormula)
{
    // About (0, 0, 1) every entry is exactly cos, -sin, sin, 0 or 1.
    const double c = Wm3::DeterministicMath::Cos(0.3);
    const double s = Wm3::DeterministicMath::Sin(0.3);
    EXPECT_TRUE(EntriesHaveBits<double>(Matrix3d::FromAxisAngle(Vector3d(0, 0, 1), 0.3),
                                        {Bits(c), Bits(-s), 0, Bits(s), Bits(c), 0, 0, 0, 0x3FF0000000000000ull}));
    // The first component is -sin(PI / 2), exactly -1. PI is itself rounded, so the cosine need
    // not be exactly 0 and the second component gets a tolerance.
    const Vector3d turned = Matrix3d::FromAxisAngle(Vector3d(0, 0, 1), Wm3::Math<double>::PI / 2) * Vector3d(0, 1, 0);
    EXPECT_EQ(turned.X(), -1.0);
    EXPECT_LT(std::fabs(turned.Y()), 1e-15);

    ExpectAxisAngleBits<double>({
        {Vector3d(1, 2, 3), 1.1,
         {0x3FDF872AE1B92347ull, 0xBFE45E30C2EA2370ull, 0x3FE2FD995C5291BFull, 0x3FE95D1678CDA7DCull,
          0x3FE382C1B94734F4ull, 0xBF706EFC8F584B00ull, 0xBFD6FE8196FA963Cull, 0x3FDE3B1E35927BB1ull,
          0x3FE9C160DCA39A7Aull}},
        {Vector3d(4.4, 0.7, -2.7), 3.33,
         {0x3FDBA1C7E958A106ull, 0x3FC05ECDA76146D2ull, 0xBFEC927A7246CFF3ull, 0x3FD49C2F89451319ull,
          0xBFEE49D82ABF90CEull, 0x3F94A034E461FE30ull, 0xBFEAF6278A25592Dull, 0xBFD2F57CAA39FE6Cull,
          0xBFDCCA38E4E793FCull}},
    });
    // In the first case the negative angle flips the sines: entry 5 is -sin(-0.7), about 0.644,
    // and entry 7 is its negative.
    ExpectAxisAngleBits<float>({
        {Vector3f(1, 0, 0), -0.7f, {0x3F800000u, 0, 0, 0, 0x3F43CCB3u, 0x3F24EB73u, 0, 0xBF24EB73u, 0x3F43CCB3u}},
        {Vector3f(1, 2, 3), 1.1f,
         {0x3EFC3957u, 0xBF22F186u, 0x3F17ECCBu, 0x3F4AE8B4u, 0x3F1C160Eu, 0xBB837820u, 0xBEB7F40Eu, 0x3EF1D8F2u,
          0x3F4E0B06u}},
        {Vector3f(2.7f, 0.7f, -2.7f), 3.33f,
         {0xBCBF85A0u, 0x3DF25E30u, 0xBF7E216Bu, 0x3EC1FC19u, 0xBF6AF82Cu, 0xBDF25E30u, 0xBF6CD6C1u, 0xBEC1FC19u,
          0xBCBF85A0u}},
    });
}
