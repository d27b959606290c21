/*
 * Tests a triangle against a line given by two points, first for which lines count as hits and
 * then for the exact bits of the results. A triangle holds only indices, so each call also passes
 * the vertex array they refer to. The order of the indices decides which side faces up, and only a
 * line running against that side hits.
 */
#include "bx/physics/collision/Triangle.h"
#include "tests/bx/physics/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

TEST(TriangleIntersectLine, IsOneSidedAndMeasuresTheDistanceRatioAlongTheWholeLine)
{
    // One triangle facing up (A, B, C), a collinear one, and the first one
    // facing down (A, C, B).
    const Vector3f akVertex[] = {Vector3f(0, 0, 0), Vector3f(0, 0, 2), Vector3f(2, 0, 0),
                                 Vector3f(0, 0, 0), Vector3f(1, 0, 1), Vector3f(2, 0, 2)};
    // The same corners as kUp with the last two swapped. For kUp, (B - A) x (C - A) is (0, 4, 0),
    // pointing up; the swap turns it to (0, -4, 0).
    Collision::Triangle kDown;
    kDown.m_auiIndex[0] = 0;
    kDown.m_auiIndex[1] = 2;
    kDown.m_auiIndex[2] = 1;
    Collision::Triangle kUp;
    kUp.m_auiIndex[0] = 0;
    kUp.m_auiIndex[1] = 1;
    kUp.m_auiIndex[2] = 2;
    Collision::Triangle kCollinear;
    kCollinear.m_auiIndex[0] = 3;
    kCollinear.m_auiIndex[1] = 4;
    kCollinear.m_auiIndex[2] = 5;

    struct Case
    {
        const char* what;
        const Collision::Triangle* triangle;
        Vector3f from, to;
        bool hit;
        float fraction;
        Vector3f point;
    };
    // The two points give a line, not a segment. From height 3 to 1 the plane is met beyond the
    // end, at 3 / 2 = 1.5. From -0.01 to -1 it lies behind the start, yet the ratio is positive,
    // 0.01 / 0.99, so a fraction below 1 alone does not prove that the hit lies between the
    // points. Edges and corners count as inside.
    const std::vector<Case> kCases = {
        {"down through the inside", &kUp, {0.5f, 1, 0.5f}, {0.5f, -1, 0.5f}, true, 0.5f, {0.5f, 0, 0.5f}},
        {"up through the back", &kUp, {0.5f, -1, 0.5f}, {0.5f, 1, 0.5f}, false, 0, {}},
        {"down from just below", &kUp, {0.5f, -0.01f, 0.5f}, {0.5f, -1, 0.5f}, true, 0.01f / 0.99f, {0.5f, 0, 0.5f}},
        {"down, ending above it", &kUp, {0.5f, 3, 0.5f}, {0.5f, 1, 0.5f}, true, 1.5f, {0.5f, 0, 0.5f}},
        {"down beside it", &kUp, {3, 1, 3}, {3, -1, 3}, false, 0, {}},
        {"down through an edge", &kUp, {0, 1, 0.5f}, {0, -1, 0.5f}, true, 0.5f, {0, 0, 0.5f}},
        {"down through a vertex", &kUp, {0, 1, 0}, {0, -1, 0}, true, 0.5f, {0, 0, 0}},
        {"slanted through the inside", &kUp, {0, 1, 0}, {1, -1, 1}, true, 0.5f, {0.5f, 0, 0.5f}},
        {"along its plane", &kUp, {-1, 0, 0.5f}, {3, 0, 0.5f}, false, 0, {}},
        {"from a point to itself", &kUp, {0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, false, 0, {}},
        {"down through a collinear triangle", &kCollinear, {1, 1, 1}, {1, -1, 1}, false, 0, {}},
        {"down over a triangle facing down", &kDown, {0.5f, 1, 0.5f}, {0.5f, -1, 0.5f}, false, 0, {}},
        {"up from below a triangle facing down", &kDown, {0.5f, -1, 0.5f}, {0.5f, 1, 0.5f}, true, 0.5f,
         {0.5f, 0, 0.5f}},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.what);
        // Start values that no case expects, so an output left unwritten on a hit shows up. After
        // a miss the outputs are not looked at.
        float fFraction = -1.0f;
        Vector3f kPoint(-7, -7, -7);
        const bool bHit = rkCase.triangle->IntersectLine(fFraction, kPoint, rkCase.from, rkCase.to, akVertex);
        ASSERT_EQ(bHit, rkCase.hit);
        if (!bHit)
            continue;
        EXPECT_FLOAT_EQ(fFraction, rkCase.fraction);
        EXPECT_NEAR(kPoint.X(), rkCase.point.X(), 1e-6f);
        EXPECT_NEAR(kPoint.Y(), rkCase.point.Y(), 1e-6f);
        EXPECT_NEAR(kPoint.Z(), rkCase.point.Z(), 1e-6f);
    }
}

// The line test's arithmetic is part of the ride contract: these bits are
// the same in every build (g++ or clang, optimised or not); a change of the
// order of its products or sums shows here.
TEST(TriangleIntersectLine, GivesTheSameBitsInEveryBuild)
{
    const Vector3f akVertex[3] = {Vector3f(0.3f, -0.7f, 1.1f), Vector3f(-1.9f, 0.2f, 5.3f),
                                  Vector3f(4.7f, 0.9f, 2.9f)};
    Collision::Triangle kTriangle;
    kTriangle.m_auiIndex[0] = 0;
    kTriangle.m_auiIndex[1] = 1;
    kTriangle.m_auiIndex[2] = 2;
    struct Case
    {
        Vector3f from, to;
        std::uint32_t fraction, x, y, z;
    };
    const Case kCases[] = {
        {{1.1f, 3.3f, 2.7f}, {0.9f, -2.9f, 3.1f}, 0x3f05bca4, 0x3f7eda43, 0x3d7a1a48, 0x403a2c76},
        {{2.2f, -0.1f, 2.9f}, {2.1f, -4.0f, 2.95f}, 0x3de31ce5, 0x400d827e, 0x3eaa3c2c, 0x40393ec2},
        {{-0.4f, 7.7f, 3.3f}, {1.3f, -1.7f, 2.2f}, 0x3f54ae6e, 0x3f819443, 0xbde009c5, 0x4018b66e},
    };
    for (const Case& rkCase : kCases)
    {
        float fFraction = 0.0f;
        Vector3f kPoint;
        ASSERT_TRUE(kTriangle.IntersectLine(fFraction, kPoint, rkCase.from, rkCase.to, akVertex));
        // Compared as integers because EXPECT_FLOAT_EQ accepts a difference of a few units in the
        // last place, which is just what this test has to catch.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(fFraction), rkCase.fraction);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(kPoint.X()), rkCase.x);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(kPoint.Y()), rkCase.y);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(kPoint.Z()), rkCase.z);
    }
}

}  // namespace
