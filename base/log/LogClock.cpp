/*
 * Answers the UTC and local time from the system clock, or from one process-wide pair of fixed
 * times while that pair is set. Both getters look at the pair first; fixing replaces it whole, and
 * releasing puts its defaults back.
 */
#include "base/log/LogClock.h"

#include <ctime>

namespace Wm3 {

namespace {

struct FixedClock
{
    bool fixed = false;
    LogTime utc = {};
    LogTime local = {};
};

FixedClock& GetFixedClock()
{
    static FixedClock clock;
    return clock;
}

LogTime FromCalendar(const std::tm& calendar)
{
    // std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes year
    // 2024, month 1.
    return {calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday,
            calendar.tm_hour,        calendar.tm_min,     calendar.tm_sec};
}

}  // namespace

LogTime GetLogTimeUtc()
{
    if (GetFixedClock().fixed)
        return GetFixedClock().utc;
    const std::time_t now = std::time(nullptr);
    std::tm calendar = {};
    gmtime_r(&now, &calendar);
    return FromCalendar(calendar);
}

LogTime GetLogTimeLocal()
{
    if (GetFixedClock().fixed)
        return GetFixedClock().local;
    const std::time_t now = std::time(nullptr);
    std::tm calendar = {};
    localtime_r(&now, &calendar);
    return FromCalendar(calendar);
}

void FixLogClock(const LogTime& utc, const LogTime& local)
{
    GetFixedClock() = {true, utc, local};
}

void ReleaseLogClock()
{
    GetFixedClock() = {};
}

}  // namespace Wm3
