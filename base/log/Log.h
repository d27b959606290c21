#pragma once

#include "base/log/LogCategory.h"

// The process log. Every message becomes one time-stamped UTF-16 line of the
// process log file opened by OpenLogFile; before OpenLogFile and after
// CloseLogFile nothing is written. Logging never reports failure.
//
// Narrow formats follow the C printf rules; the text is widened with
// AsciiToUtf16 (bytes above 127 other than the German letters become '?').
// Wide formats keep the Windows meaning: %s takes a const char16_t*, %S a
// const char*, %c a wide character (see base/format/FormatWide.h).
// Outside text is always passed as an argument, never as the format.

#define WM3_LOG_FORMAT(formatIndex) __attribute__((format(printf, formatIndex, formatIndex + 1)))

namespace Wm3 {

void LogError(const char* format, ...) WM3_LOG_FORMAT(1);
void LogWarning(const char* format, ...) WM3_LOG_FORMAT(1);
void LogInfo(const char* format, ...) WM3_LOG_FORMAT(1);
void LogDebug(const char* format, ...) WM3_LOG_FORMAT(1);

void LogError(const char16_t* format, ...);
void LogWarning(const char16_t* format, ...);
void LogInfo(const char16_t* format, ...);
void LogDebug(const char16_t* format, ...);

// Filtered by the category's level; the line carries the category's name.
void LogError(const LogCategory& category, const char* format, ...) WM3_LOG_FORMAT(2);
void LogWarning(const LogCategory& category, const char* format, ...) WM3_LOG_FORMAT(2);
void LogInfo(const LogCategory& category, const char* format, ...) WM3_LOG_FORMAT(2);
void LogDebug(const LogCategory& category, const char* format, ...) WM3_LOG_FORMAT(2);

void LogError(const LogCategory& category, const char16_t* format, ...);
void LogWarning(const LogCategory& category, const char16_t* format, ...);
void LogInfo(const LogCategory& category, const char16_t* format, ...);
void LogDebug(const LogCategory& category, const char16_t* format, ...);

}  // namespace Wm3

#undef WM3_LOG_FORMAT

// Stamps the message with the current UTC time and writes the line
// "YYYYMMDDhhmmss|<category>|<message>\r\n" to the process log, unfiltered.
// The first form writes an empty category text ("time||message").
void WriteLogLine(const char16_t* message);
void WriteLogLine(const Wm3::LogCategory& category, const char16_t* message);

// Opens the process log file fileName, keeping the last two runs in it (a run
// begins with a line holding "Starting System") and appending older runs to
// the day's archive YYYYMMDD.log in the working directory. Returns false,
// with no log, when the file can neither be read nor created or the archive
// cannot be written.
bool OpenLogFile(const char* fileName);

// Releases the process log; later messages are not written.
void CloseLogFile();
