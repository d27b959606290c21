#pragma once

namespace Wm3 {

// A calendar time to the second: month 1 to 12, day 1 to 31.
struct LogTime
{
    int m_iYear;
    int m_iMonth;
    int m_iDay;
    int m_iHour;
    int m_iMinute;
    int m_iSecond;
};

// The clock of the logs: the current UTC and local time, or the times fixed
// by FixLogClock.
LogTime GetLogTimeUtc();
LogTime GetLogTimeLocal();

// Makes the log clock answer these times until ReleaseLogClock, so that
// stamps, archive names and updater.log lines are predictable. Call it
// before logging starts, from one thread.
void FixLogClock(const LogTime& utc, const LogTime& local);
void ReleaseLogClock();

}  // namespace Wm3
