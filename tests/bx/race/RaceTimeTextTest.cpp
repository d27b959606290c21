/*
 * Runs tables of millisecond values through both formatters and compares the whole text, so sign,
 * padding and decimals are all pinned.
 */
#include <gtest/gtest.h>

#include <climits>

#include "bx/race/RaceTimeText.h"

namespace {

TEST(RaceTimeText, RaceTimes)
{
    struct Case
    {
        int iMs;
        int iDecimals;
        const char16_t* acExpected;
    };
    // The magnitude of INT_MIN, 2147483648, fits no int: 35791 minutes take 2147460000 ms and
    // leave 23.648 s.
    const Case akCases[] = {
        {-61005, 3, u"-1:01.005"}, {0, 3, u" 0:00.000"},   {59999, 3, u" 0:59.999"},
        {60000, 3, u" 1:00.000"},  {61005, 0, u" 1:01"},    {999, 3, u" 0:00.999"},
        {INT_MIN, 3, u"-35791:23.648"},
    };
    for (const Case& rkCase : akCases)
        EXPECT_EQ(FormatRaceTime(rkCase.iMs, rkCase.iDecimals), rkCase.acExpected) << rkCase.iMs;
}

TEST(RaceTimeText, TimeDifferences)
{
    struct Case
    {
        int iMs;
        const char16_t* acExpected;
    };
    // Zero counts as a plus, and from one minute on the decimals are dropped.
    const Case akCases[] = {
        {1500, u"+ 1.500"}, {-75000, u"- 1:15"}, {0, u"+ 0.000"}, {-999, u"- 0.999"}, {60000, u"+ 1:00"},
    };
    for (const Case& rkCase : akCases)
        EXPECT_EQ(FormatTimeDifference(rkCase.iMs), rkCase.acExpected) << rkCase.iMs;
}

}  // namespace
