/*
 * Checks which points InBox counts as inside an oriented box, first with turned axes and unequal
 * half-widths, then with a default box. Points exactly on a face or corner are inside, and a NaN
 * coordinate puts the point outside.
 */
#include "platform/wm3/math/Box3.h"
#include "platform/wm3/math/InBox.h"
#include "platform/wm3/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Wm3::Box3f;
using Wm3::InBox;
using Wm3::Vector3f;

TEST(InBox, PointsOnTheFacesAreInsideAndPastThemOutside)
{
    // Centre (10, 0, -5); axes turned 90 degrees about y; half-widths 1, 2, 3
    // along (0, 0, -1), (0, 1, 0) and (1, 0, 0).
    const Box3f box(Vector3f(10, 0, -5), Vector3f(0, 0, -1), Vector3f(0, 1, 0), Vector3f(1, 0, 0), 1, 2, 3);
    // Comparisons with NaN are false, so code that only rejected a distance greater than the
    // half-width would let these points in.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        Vector3f point;
        bool inside;
    };
    const std::vector<Case> cases = {
        {Vector3f(10, 0, -5), true},
        {Vector3f(13, 2, -6), true},   // a corner
        {Vector3f(7, -2, -4), true},   // the opposite corner
        {Vector3f(13.001f, 0, -5), false},
        {Vector3f(10, -2.001f, -5), false},
        {Vector3f(10, 0, -6.001f), false},
        {Vector3f(11.5f, 0, -5), true},  // inside only because the axes are turned
        {Vector3f(10, 0, -3), false},
        {Vector3f(nan, 0, -5), false},
        {Vector3f(10, 0, nan), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InBox(c.point, box), c.inside) << c.point.X() << " " << c.point.Y() << " " << c.point.Z();
}

TEST(InBox, TheDefaultBoxHoldsOnlyTheOrigin)
{
    EXPECT_TRUE(InBox(Vector3f(), Box3f()));
    // No tolerance widens the box, so even 1e-30 off the origin is outside.
    EXPECT_FALSE(InBox(Vector3f(0, 1e-30f, 0), Box3f()));
}
