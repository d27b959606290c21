/*
 * Checks the conversion of epoch seconds to a UTC date against gmtime_r, and that the monotonic
 * clock moves on by at least the time slept.
 */
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(Clock, UtcCalendarMatchesTheCLibrary)
{
    // The values sit on edges: 951782400 and 951868799 are the first and last second of 29
    // February 2000, and -1 is 1969-12-31 23:59:59.
    for (std::int64_t seconds : {0LL, 59LL, 86399LL, 951782400LL, 951868799LL, 1709210096LL, 4102444799LL,
                                 -1LL, -86401LL, 253402300799LL})
    {
        const time_t value = static_cast<time_t>(seconds);
        tm expected{};
        ASSERT_NE(::gmtime_r(&value, &expected), nullptr);
        const Os::UtcTime time = Os::UtcTimeOf(seconds);
        // A tm counts years from 1900 and months from 0.
        EXPECT_EQ(time.Year, expected.tm_year + 1900) << seconds;
        EXPECT_EQ(time.Month, expected.tm_mon + 1) << seconds;
        EXPECT_EQ(time.Day, expected.tm_mday) << seconds;
        EXPECT_EQ(time.Hour, expected.tm_hour) << seconds;
        EXPECT_EQ(time.Minute, expected.tm_min) << seconds;
        EXPECT_EQ(time.Second, expected.tm_sec) << seconds;
    }
}

TEST(Clock, MonotonicTimeAdvancesAcrossASleep)
{
    const std::int64_t before = Os::MonotonicMilliseconds();
    Os::SleepMilliseconds(20);
    EXPECT_GE(Os::MonotonicMilliseconds() - before, 20);
}

}  // namespace
