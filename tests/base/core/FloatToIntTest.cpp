/*
 * Pins down how FloatToInt treats fractions, values beyond the int range, infinities and NaN.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "base/core/FloatToInt.h"

TEST(FloatToInt, TruncatesTowardZeroAndSaturatesOutsideTheRange)
{
    struct Case
    {
        double m_dValue;
        int m_iExpected;
    };
    const double dInfinity = std::numeric_limits<double>::infinity();
    // A double holds these limits exactly, so the cases sit right at the edge: 2147483646.75 still
    // truncates, while -2147483648.5 gives INT_MIN. NaN gives 0.
    const std::vector<Case> kCases = {
        {2.9, 2},
        {-2.9, -2},
        {0.0, 0},
        {-0.5, 0},
        {2147483646.75, 2147483646},
        {2147483647.0, INT_MAX},
        {1e300, INT_MAX},
        {dInfinity, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483648.5, INT_MIN},
        {-dInfinity, INT_MIN},
        {std::nan(""), 0},
    };
    for (const Case& rkCase : kCases)
        EXPECT_EQ(FloatToInt(rkCase.m_dValue), rkCase.m_iExpected) << rkCase.m_dValue;
}
