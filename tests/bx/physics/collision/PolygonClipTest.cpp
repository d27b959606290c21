/*
 * Checks cutting a polygon at a plane and deciding whether a triangle's shadow on the ground
 * reaches into a rectangle. Both share a notion of points too close to count as two, and the cases
 * pin it from either side: clipping merges such points, and the overlap test needs three that stay
 * distinct. Inputs are chosen so that cut points come out exact and can be compared with ==.
 */
#include "bx/physics/collision/PolygonClip.h"
#include "bx/physics/collision/TriangleOverlap2D.h"
#include "tests/bx/physics/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::vector<Vector3f> Clip(const Collision::ClipPlane& rkPlane, const std::vector<Vector3f>& rkIn, int iCapacity)
{
    std::vector<Vector3f> kOut(static_cast<size_t>(iCapacity));
    // The buffer has its full capacity while ClipPolygon writes through the raw pointer, and is
    // then trimmed to the returned count. A count above the capacity would stay visible as the
    // size.
    kOut.resize(static_cast<size_t>(
        Collision::ClipPolygon(rkPlane, rkIn.data(), static_cast<int>(rkIn.size()), kOut.data(), iCapacity)));
    return kOut;
}

TEST(ClipPolygon, KeepsTheInsidePartWithoutDuplicates)
{
    const Collision::ClipPlane kPlane{Vector3f(1, 0, 0), 1.0f};  // inside: x <= 1
    const Vector3f kP(1, 0, 0), kQ(1, 0, 1), kFar(3, 0, 0.5f);
    struct Case
    {
        const char* what;
        std::vector<Vector3f> in;
        std::vector<Vector3f> out;
    };
    // In "one vertex outside", both edges at (2, 0, 0) are cut halfway, giving (1, 0, 0) and (1,
    // 0, 1) in its place. Closeness is judged per axis: an offset of 0.006 in both x and z merges
    // although the distance is about 0.0085, while 0.007 in x alone does not. With an edge on the
    // plane, the cut points coincide with kP and kQ and must not appear twice.
    const std::vector<Case> kCases = {
        {"a triangle inside", {{0, 0, 0}, {0, 0, 1}, {0.5f, 0, 0}}, {{0, 0, 0}, {0, 0, 1}, {0.5f, 0, 0}}},
        {"a triangle outside", {{2, 0, 0}, {2, 0, 1}, {3, 0, 0}}, {}},
        {"one vertex outside", {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 2}}},
        {"two vertices outside", {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}},
        {"a point on the plane counts as inside", {{1, 0, 0}, {0, 0, 1}, {0, 0, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 0, 0}}},
        {"points 0.006 apart are one", {{0, 0, 0}, {0.006f, 0, 0.006f}, {0, 0, 1}}, {{0, 0, 0}, {0, 0, 1}}},
        {"points 0.007 apart are two", {{0, 0, 0}, {0.007f, 0, 0}, {0, 0, 1}}, {{0, 0, 0}, {0.007f, 0, 0}, {0, 0, 1}}},
        {"a last point near the first is dropped", {{0, 0, 0}, {0, 0, 1}, {0.003f, 0, 0.002f}}, {{0, 0, 0}, {0, 0, 1}}},
        {"an edge on the plane, far vertex first", {kFar, kP, kQ}, {kP, kQ}},
        {"an edge on the plane, far vertex second", {kQ, kFar, kP}, {kQ, kP}},
        {"an edge on the plane, far vertex last", {kP, kQ, kFar}, {kP, kQ}},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.what);
        const std::vector<Vector3f> kOut = Clip(kPlane, rkCase.in, Collision::MAX_CLIP_POINTS);
        ASSERT_EQ(kOut.size(), rkCase.out.size());
        // Order counts as well as content, since the result has to remain a polygon with its
        // winding.
        for (size_t i = 0; i < kOut.size(); ++i)
            EXPECT_EQ(kOut[i], rkCase.out[i]) << "point " << i;
    }
}

TEST(ClipPolygon, NeverWritesPastItsCapacity)
{
    std::vector<Vector3f> kRing;
    // The points have x of 0 or 1, inside the plane at 5, and neighbours are at least 1 apart in
    // z. Nothing is cut or merged, so all 12 would be kept if the capacity of 8 did not stop it.
    for (int i = 0; i < 12; ++i)
        kRing.emplace_back(static_cast<float>(i % 2), 0.0f, static_cast<float>(i));
    EXPECT_LE(Clip(Collision::ClipPlane{Vector3f(1, 0, 0), 5.0f}, kRing, 8).size(), 8u);
}

TEST(TriangleOverlapsRectangle, NeedsAnAreaInsideTheRectangle)
{
    const Collision::Rectangle kCell{0, 0, 5, 5};
    struct Case
    {
        const char* what;
        Vector3f a, b, c;
        bool overlaps;
    };
    // Heights are ignored; x and z decide. With its edge at 4.996 a triangle reaches 0.004 into
    // the cell, so the cut points at x = 5 merge with its corners and two points are left, too
    // few. At 4.99 the gap of 0.01 keeps them apart. A vertical edge drops both its ends onto one
    // point, so that wall has two distinct points and does not count.
    const std::vector<Case> kCases = {
        {"inside", {1, 7, 1}, {1, -3, 2}, {2, 0, 1}, true},
        {"covering the rectangle", {-10, 0, -10}, {-10, 0, 30}, {30, 0, -10}, true},
        {"across a corner", {4, 0, 4}, {4, 0, 9}, {9, 0, 4}, true},
        {"beside it", {6, 0, 1}, {6, 0, 4}, {9, 0, 2}, false},
        {"on its border, from outside, every rotation a", {8, 0, 2.5f}, {5, 0, 1}, {5, 0, 4}, false},
        {"on its border, from outside, every rotation b", {5, 0, 4}, {8, 0, 2.5f}, {5, 0, 1}, false},
        {"on its border, from outside, every rotation c", {5, 0, 1}, {5, 0, 4}, {8, 0, 2.5f}, false},
        {"touching a corner", {5, 0, 5}, {5, 0, 8}, {8, 0, 5}, false},
        {"a sliver 0.004 wide inside the border", {4.996f, 0, 1}, {4.996f, 0, 4}, {8, 0, 2.5f}, false},
        {"a sliver 0.01 wide inside the border", {4.99f, 0, 1}, {4.99f, 0, 4}, {8, 0, 2.5f}, true},
        {"a leaning wall", {1, 0, 1}, {4, 0, 1}, {4, 3, 1.5f}, true},
        {"a wall with a vertical edge", {1, 0, 1}, {1, 3, 1}, {4, 0, 1}, false},
        {"a wall with a vertical edge on the border line", {5, 0, 1}, {5, 0, 4}, {5, 3, 4}, false},
        // The rule counts points, not area: three distinct points on a line
        // are enough.
        {"a wall whose corners have distinct shadows", {1, 0, 1}, {2, 3, 1}, {4, 0, 1}, true},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.what);
        EXPECT_EQ(Collision::TriangleOverlapsRectangle(rkCase.a, rkCase.b, rkCase.c, kCell), rkCase.overlaps);
    }
}

}  // namespace
