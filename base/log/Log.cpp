/*
 * Turns the log calls of each level into stamped lines for the process logger. The overloads made
 * by the macro pass their arguments to LogNarrow or LogWide, which check the category's level and
 * the presence of a logger before they format. The UTF-16 message then goes through WriteLogLine,
 * which supplies the category text, to WriteStampedLine, which writes the finished line under one
 * mutex. A direct call of WriteLogLine skips the level check.
 */
#include "base/log/Log.h"

#include "base/format/FormatNarrow.h"
#include "base/format/FormatWide.h"
#include "base/log/LogClock.h"
#include "base/log/Logger.h"
#include "base/text/TextConversion.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace Wm3 {

namespace {

// The category text must not be null, as it is appended unchecked; a null message is written as
// empty text.
void WriteStampedLine(const char16_t* category, const char16_t* message)
{
    // Checked here as well as in LogNarrow and LogWide, because WriteLogLine can be called without
    // passing through them.
    Logger* logger = Logger::GetProcessLogger();
    if (!logger)
        return;

    const LogTime now = GetLogTimeUtc();
    // Zero padding gives the fields a fixed width: month 3 is written as 03.
    char stamp[64];
    const int length = std::snprintf(stamp, sizeof(stamp), "%04i%02i%02i%02i%02i%02i", now.m_iYear,
                                     now.m_iMonth, now.m_iDay, now.m_iHour, now.m_iMinute, now.m_iSecond);
    // Widens the stamp char by char, which is exact for ASCII digits; a negative result from
    // snprintf leaves the stamp empty.
    std::u16string line(stamp, stamp + (length > 0 ? length : 0));
    line += u'|';
    line += category;
    line += u'|';
    line += message ? message : u"";
    line += u"\r\n";
    // Loading threads log too: one line at a time.
    static std::mutex s_kWriting;
    const std::lock_guard<std::mutex> kLock(s_kWriting);
    // The line is already complete in a local string, so the lock is held for the write alone.
    logger->Write(line.c_str());
}

// A message of the given level in the category (null: the default category,
// written with an empty category text).
void LogNarrow(const LogCategory* category, int level, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

void LogNarrow(const LogCategory* category, int level, const char* format, va_list args)
{
    // The default category lends only its level here; the pointer stays null so that the form
    // without a name is chosen below.
    const LogCategory& filter = category ? *category : LogCategory::GetDefault();
    // Returning before the formatting keeps dropped messages cheap. LogDebug without a category
    // has level 3, the default category accepts up to 2, so it ends here.
    if (!filter.Accepts(level) || !Logger::GetProcessLogger())
        return;
    std::u16string message;
    AsciiToUtf16(message, FormatNarrowV(format, args));
    if (category)
        WriteLogLine(*category, message.c_str());
    else
        WriteLogLine(message.c_str());
}

// Same checks as LogNarrow, but the format is UTF-16 already, so the text needs no AsciiToUtf16
// step.
void LogWide(const LogCategory* category, int level, const char16_t* format, va_list args)
{
    const LogCategory& filter = category ? *category : LogCategory::GetDefault();
    if (!filter.Accepts(level) || !Logger::GetProcessLogger())
        return;
    // Handed on through c_str, so a NUL that "%c" put into the text ends the message there.
    const std::u16string message = FormatWideV(format, args);
    if (category)
        WriteLogLine(*category, message.c_str());
    else
        WriteLogLine(message.c_str());
}

}  // namespace

// The four forms of one level's log function.
#define WM3_DEFINE_LOG_FUNCTIONS(Name, level)                                  \
    void Name(const char* format, ...)                                         \
    {                                                                          \
        va_list args;                                                          \
        va_start(args, format);                                                \
        LogNarrow(nullptr, level, format, args);                               \
        va_end(args);                                                          \
    }                                                                          \
    void Name(const char16_t* format, ...)                                     \
    {                                                                          \
        va_list args;                                                          \
        va_start(args, format);                                                \
        LogWide(nullptr, level, format, args);                                 \
        va_end(args);                                                          \
    }                                                                          \
    void Name(const LogCategory& category, const char* format, ...)            \
    {                                                                          \
        va_list args;                                                          \
        va_start(args, format);                                                \
        LogNarrow(&category, level, format, args);                             \
        va_end(args);                                                          \
    }                                                                          \
    void Name(const LogCategory& category, const char16_t* format, ...)        \
    {                                                                          \
        va_list args;                                                          \
        va_start(args, format);                                                \
        LogWide(&category, level, format, args);                               \
        va_end(args);                                                          \
    }

// With a category of level 1, the error and warning functions write, while the info and debug
// ones, levels 2 and 3, return without formatting.
WM3_DEFINE_LOG_FUNCTIONS(LogError, LOG_LEVEL_ERROR)
WM3_DEFINE_LOG_FUNCTIONS(LogWarning, LOG_LEVEL_WARNING)
WM3_DEFINE_LOG_FUNCTIONS(LogInfo, LOG_LEVEL_INFO)
WM3_DEFINE_LOG_FUNCTIONS(LogDebug, LOG_LEVEL_DEBUG)

#undef WM3_DEFINE_LOG_FUNCTIONS

}  // namespace Wm3

void WriteLogLine(const char16_t* message)
{
    Wm3::WriteStampedLine(u"", message);
}

void WriteLogLine(const Wm3::LogCategory& category, const char16_t* message)
{
    // The widened name has to live until WriteStampedLine has copied it into the line, so it is
    // kept in a local.
    std::u16string name;
    Wm3::AsciiToUtf16(name, category.GetName());
    Wm3::WriteStampedLine(name.c_str(), message);
}
