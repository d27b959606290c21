/*
 * Pins how Matrix4f is laid out, transforms points and vectors, and inverts, mostly by exact float
 * bits. RigidTransform supplies a shared rotation plus translation whose inverse must also bring
 * points back within a tolerance. A scaled and sheared matrix and several singular ones cover
 * inputs that are not rigid.
 */
#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Matrix4.h"
#include "platform/wm3/math/Vector3.h"
#include "tests/platform/wm3/math/BitPatterns.h"

#include <gtest/gtest.h>

using BitPatterns::EntriesHaveBits;
using BitPatterns::HasBits;
using Wm3::Matrix3f;
using Wm3::Matrix4f;
using Wm3::Vector3f;

namespace {

// A rigid transform: a turn about a slanted axis, then a translation.
Matrix4f RigidTransform()
{
    // The axis has length sqrt(14) and must be scaled to 1 for the result to be a pure rotation.
    Vector3f axis(1, 2, 3);
    axis.Normalize();
    return Matrix4f(Matrix3f::FromAxisAngle(axis, 1.1f), Vector3f(12.5f, -3.25f, 100.0f));
}

}  // namespace

TEST(Matrix4, RotationFillsTheUpperLeftAndTranslationTheFourthColumn)
{
    const Matrix3f r(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(Matrix4f(r, Vector3f(10, 11, 12)), Matrix4f(1, 2, 3, 10, 4, 5, 6, 11, 7, 8, 9, 12, 0, 0, 0, 1));
}

// Each component is ((m(i,0) x + m(i,1) y) + m(i,2) z) + m(i,3): with the row
// (1, 1e8, -1e8, 0.5) the point (1, 1, 1) maps to 0.5, not 1.5; vectors skip
// the translation.
TEST(Matrix4, TransformPointSumsLeftToRightAndAddsTheTranslationLast)
{
    // Floats near 1e8 are 8 apart, so 1 + 1e8 stays 1e8, -1e8 brings the sum to 0, and the
    // translation then gives 0.5. Added first, the 0.5 would be lost and the result would be 0.
    const Matrix4f cancelling(1, 1e8f, -1e8f, 0.5f, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    EXPECT_TRUE(HasBits(cancelling.TransformPoint(Vector3f(1, 1, 1)).X(), 0x3F000000u));
    EXPECT_TRUE(HasBits(cancelling.TransformVector(Vector3f(1, 1, 1)).X(), 0x00000000u));

    const Matrix4f m = RigidTransform();
    EXPECT_TRUE(EntriesHaveBits<float>(m.TransformPoint(Vector3f(0.3f, -1.1f, 2.2f)),
                                       {0x416A74E7u, 0xC06C453Au, 0x42CA495Fu}));
    // The same turn without the translation: x is about 2.1535 here and 2.1535 + 12.5 = 14.6535
    // for the point.
    EXPECT_TRUE(EntriesHaveBits<float>(m.TransformVector(Vector3f(0.3f, -1.1f, 2.2f)),
                                       {0x4009D39Bu, 0xBEE229D4u, 0x3F9257C3u}));
}

TEST(Matrix4, InverseByCofactorsUndoesTheTransform)
{
    const Matrix4f m = RigidTransform();
    const Matrix4f inverse = m.Inverse();
    // Transposing the rotation instead would give 0xBEB7F40E for entry 2, one step away. The
    // pattern 0x80000000 is negative zero, which an ordinary comparison with 0 would not tell
    // apart.
    EXPECT_TRUE(EntriesHaveBits<float>(inverse, {0x3EFC3957u, 0x3F4AE8B4u, 0xBEB7F40Du, 0x420162E2u, 0xBF22F186u,
                                                 0x3F1C160Eu, 0x3EF1D8F2u, 0xC2153134u, 0x3F17ECCCu, 0xBB8377C0u,
                                                 0x3F4E0B07u, 0xC2AFD56Bu, 0x80000000u, 0x00000000u, 0x80000000u,
                                                 0x3F800000u}));
    for (const Vector3f& p : {Vector3f(0, 0, 0), Vector3f(0.3f, -1.1f, 2.2f), Vector3f(-40, 7, 3)})
        EXPECT_LT((inverse.TransformPoint(m.TransformPoint(p)) - p).Length(), 1e-4f);

    // A general (scaled, sheared) matrix.
    const Matrix4f g(2, 0.5f, 0, 1, 0, 4, 0.25f, -2, 1, 0, 0.5f, 3, 0, 0, 0, 1);
    // The determinant is 2 * 2 + 0.5 * 0.25 = 4.125, so entry 0 is 2 / 4.125, about 0.485.
    EXPECT_TRUE(EntriesHaveBits<float>(g.Inverse(), {0x3EF83E10u, 0xBD783E10u, 0x3CF83E10u, 0xBF326C9Bu, 0x3D783E10u,
                                                     0x3E783E10u, 0xBDF83E10u, 0x3F49B26Du, 0xBF783E10u, 0x3DF83E10u,
                                                     0x3FF83E10u, 0xC09364D9u, 0x80000000u, 0x00000000u, 0x80000000u,
                                                     0x3F800000u}));
}

// An absolute determinant at most Math<float>::ZERO_TOLERANCE gives the zero
// matrix; the next step up inverts.
TEST(Matrix4, InverseOfASingularMatrixIsTheZeroMatrix)
{
    // In the second matrix row 1 is twice row 0. The last has a translation, which does not affect
    // its determinant of -1e-6.
    const Matrix4f cases[] = {
        Matrix4f(),
        Matrix4f(1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 0, 0, 0, 1),
        Matrix4f(1e-6f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),
        Matrix4f(-1e-6f, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1),
    };
    for (const Matrix4f& m : cases)
        EXPECT_TRUE(EntriesHaveBits<float>(m.Inverse(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << m[0];
    const float small = 2e-6f;
    EXPECT_EQ(Matrix4f(small, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1).Inverse(),
              Matrix4f(1 / small, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
}
