/*
 * Reads the system clocks and converts epoch seconds to a UTC date by integer arithmetic alone.
 * CurrentUtcTime takes the real-time clock and leaves the calendar work to UtcTimeOf.
 */
#include "platform/os/Clock.h"

#include <cerrno>
#include <ctime>

namespace Os {

std::int64_t MonotonicMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void SleepMilliseconds(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    // nanosleep writes the unslept time back into left, so an interrupted sleep resumes with the
    // rest instead of starting over.
    while (::nanosleep(&left, &left) != 0 && errno == EINTR)
    {
    }
}

UtcTime UtcTimeOf(std::int64_t secondsSinceEpoch)
{
    std::int64_t days = secondsSinceEpoch / 86400;
    std::int64_t seconds = secondsSinceEpoch % 86400;
    // Division truncates toward zero, so times before 1970 borrow a day: -1 becomes day -1 at
    // 86399 seconds, which is 1969-12-31 23:59:59.
    if (seconds < 0)
    {
        seconds += 86400;
        --days;
    }

    // Days since 1970-01-01 to a proleptic Gregorian date, counting in
    // 400-year eras that begin on 0000-03-01.
    const std::int64_t shifted = days + 719468;
    // Subtracting 146096 first makes a negative division round down, which keeps dayOfEra within 0
    // to 146096.
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    // Years are counted from March here, so January and February belong to the next calendar year:
    // day -1 gives December 1969, day 0 January 1970.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    UtcTime time{};
    time.Year = static_cast<int>(year);
    time.Month = static_cast<int>(month);
    time.Day = static_cast<int>(day);
    time.Hour = static_cast<int>(seconds / 3600);
    time.Minute = static_cast<int>(seconds / 60 % 60);
    time.Second = static_cast<int>(seconds % 60);
    return time;
}

UtcTime CurrentUtcTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return UtcTimeOf(static_cast<std::int64_t>(now.tv_sec));
}

}  // namespace Os
