#pragma once

#include <cstdint>

namespace Os {

// Milliseconds of a clock that never jumps (not the time of day). Safe to
// call from a signal handler.
std::int64_t MonotonicMilliseconds();

// Sleeps at least the given time (signals do not cut it short).
void SleepMilliseconds(int milliseconds);

// A moment of the UTC calendar.
struct UtcTime
{
    int Year;
    int Month;   // 1 to 12
    int Day;     // 1 to 31
    int Hour;
    int Minute;
    int Second;
};

// The current UTC time, computed without the C library's time-zone state, so
// that it is safe to call from a signal handler.
UtcTime CurrentUtcTime();

// The UTC calendar time of secondsSinceEpoch (seconds since 1970-01-01 UTC).
UtcTime UtcTimeOf(std::int64_t secondsSinceEpoch);

}  // namespace Os
