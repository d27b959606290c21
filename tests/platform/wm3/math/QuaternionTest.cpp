#include "platform/wm3/math/DeterministicMath.h"
#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Quaternion.h"
#include "platform/wm3/math/Vector3.h"
#include "tests/platform/wm3/math/BitPatterns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using BitPatterns::EntriesHaveBits;
using BitPatterns::HasBits;
using BitsOfFloat = BitPatterns::BitsOf<float>;
using Wm3::Matrix3d;
using Wm3::Matrix3f;
using Wm3::Quaterniond;
using Wm3::Quaternionf;
using Wm3::Vector3f;

namespace {

struct Rotation
{
    Vector3f axis;  // normalised in float before use
    float angle;
    const char* branch;
    BitsOfFloat w, x, y, z;
};

// One rotation for each branch of FromRotationMatrix.
const std::vector<Rotation> kRotations = {
    {Vector3f(1, 2, 3), 1.1f, "positive trace", 0x3F5A3F0Cu, 0x3E0F0BF4u, 0x3E8F0BF4u, 0x3ED691EEu},
    // The trace here changes with the order of its three terms.
    {Vector3f(0.3f, 0.01f, -0.5f), 0.005f, "positive trace, small angle", 0x3F7FFFCBu, 0x3AA890A6u, 0x3833CD7Du,
     0xBB0C788Au},
    {Vector3f(0.2f, 0.9f, -0.3f), 2.8f, "largest diagonal y", 0x3E2E0BE0u, 0x3E50295Du, 0x3F6A2E86u, 0xBE9C1F05u},
    {Vector3f(0.1f, -0.2f, 0.95f), -2.9f, "largest diagonal z", 0xBDF6CA21u, 0x3DD050B8u, 0xBE5050B8u,
     0x3F775FDAu},
    {Vector3f(0.95f, 0.3f, 0.1f), 3.0f, "largest diagonal x", 0x3D90DEABu, 0x3F7249C1u, 0x3E99062Bu, 0x3DCC0839u},
};

}  // namespace

TEST(Quaternion, FromRotationMatrixGivesTheHalfAngleFormInEachBranch)
{
    for (const Rotation& r : kRotations)
    {
        Vector3f axis = r.axis;
        axis.Normalize();
        const Matrix3f m = Matrix3f::FromAxisAngle(axis, r.angle);
        const Quaternionf q = Quaternionf::FromRotationMatrix(m);
        EXPECT_TRUE(EntriesHaveBits<float>(q, {r.w, r.x, r.y, r.z})) << r.branch;

        // q or -q is (cos(a/2), sin(a/2) axis).
        const float c = std::cos(r.angle / 2), s = std::sin(r.angle / 2);
        const float sign = (q.W() * c >= 0) ? 1.0f : -1.0f;
        EXPECT_NEAR(q.W(), sign * c, 1e-6f) << r.branch;
        EXPECT_NEAR(q.X(), sign * s * axis.X(), 1e-6f) << r.branch;
        EXPECT_NEAR(q.Y(), sign * s * axis.Y(), 1e-6f) << r.branch;
        EXPECT_NEAR(q.Z(), sign * s * axis.Z(), 1e-6f) << r.branch;

        const Matrix3f back = q.ToRotationMatrix();
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(back[i], m[i], 1e-6f) << r.branch << " entry " << i;
    }

    // Half turns about each axis land exactly on a unit quaternion.
    EXPECT_EQ(Quaternionf::FromRotationMatrix(Matrix3f::IDENTITY), Quaternionf(1, 0, 0, 0));
    EXPECT_EQ(Quaternionf::FromRotationMatrix(Matrix3f::Diagonal(1, -1, -1)), Quaternionf(0, 1, 0, 0));
    EXPECT_EQ(Quaternionf::FromRotationMatrix(Matrix3f::Diagonal(-1, 1, -1)), Quaternionf(0, 0, 1, 0));
    EXPECT_EQ(Quaternionf::FromRotationMatrix(Matrix3f::Diagonal(-1, -1, 1)), Quaternionf(0, 0, 0, 1));
}

TEST(Quaternion, ToRotationMatrixUsesTheQuaternionAsGiven)
{
    EXPECT_TRUE(EntriesHaveBits<float>(Quaternionf(0.8f, 0.36f, -0.48f, 0.0f).ToRotationMatrix(),
                                       {0x3F0A0903u, 0xBEB0F27Cu, 0xBF449BA6u, 0xBEB0F27Cu, 0x3F3DA512u, 0xBF1374BDu,
                                        0x3F449BA6u, 0x3F1374BDu, 0x3E8F5C28u}));
    // Here 1 - (a + b) and (1 - a) - b differ on every diagonal entry.
    EXPECT_TRUE(EntriesHaveBits<float>(Quaternionf(0.01f, 0.01f, -0.2f, 0.97f).ToRotationMatrix(),
                                       {0xBF763888u, 0xBCBFB15Cu, 0x3C7C5048u, 0x3C7C5048u, 0xBF61CAC2u, 0xBEC6C227u,
                                        0x3CBFB15Cu, 0xBEC68DB9u, 0x3F6B7803u}));
    // A third of a turn about (1, -1, 1) permutes the axes exactly.
    EXPECT_EQ(Quaterniond(0.5, 0.5, -0.5, 0.5).ToRotationMatrix(), Matrix3d(0, -1, 0, 0, 0, -1, 1, 0, 0));
    // Not normalised first: twice the half turn about x is no rotation.
    EXPECT_EQ(Quaterniond(0, 2, 0, 0).ToRotationMatrix(), Matrix3d::Diagonal(1, -7, -7));
}

TEST(Quaternion, DotSumsLeftToRight)
{
    EXPECT_TRUE(HasBits(Quaterniond(1, 1e16, -1e16, 0).Dot(Quaterniond(1, 1, 1, 1)), 0x0000000000000000ull));
    EXPECT_TRUE(HasBits(Quaternionf(1, 1e8f, -1e8f, 0).Dot(Quaternionf(1, 1, 1, 1)), 0x00000000u));
}
