/*
 * Appends one stamped line per call, opening and closing the file each time, so no descriptor
 * stays open between calls. The wide form narrows its text and goes through the narrow one. The
 * only state kept is the flag that the file has been emptied.
 */
#include "base/log/UpdaterLog.h"

#include "base/log/LogClock.h"
#include "base/log/WriteWhole.h"

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr char UPDATER_LOG_NAME[] = "updater.log";

}  // namespace

void WriteUpdaterLog(const char* text)
{
    // The process's first line that reaches the file empties it.
    static std::atomic<bool> s_bEmptied{false};
    // The exchange gives the emptying to one caller, even when several threads write their first
    // line at once.
    const bool empty = !s_bEmptied.exchange(true);
    const int file = ::open(UPDATER_LOG_NAME, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (empty ? O_TRUNC : 0), 0666);
    if (file < 0)
    {
        // The open failed and emptied nothing, so the next call gets the task back.
        if (empty)
            s_bEmptied = false;
        return;
    }

    const Wm3::LogTime now = Wm3::GetLogTimeLocal();
    char stamp[64];
    const int length = std::snprintf(stamp, sizeof(stamp), "%02d/%02d/%02d %02d:%02d:%02d ", now.m_iMonth,
                                     now.m_iDay, now.m_iYear % 100, now.m_iHour, now.m_iMinute, now.m_iSecond);
    std::string line(stamp, length > 0 ? static_cast<size_t>(length) : 0);
    line += text ? text : "";
    line += "\r\n";
    Wm3::WriteWhole(file, line.data(), line.size());
    ::close(file);
}

void WriteUpdaterLogW(const char16_t* text)
{
    std::string narrow;
    for (const char16_t* p = text ? text : u""; *p; ++p)
        narrow += *p > 255 ? '?' : static_cast<char>(*p);
    WriteUpdaterLog(narrow.c_str());
}
