/*
 * Logs the system's message for errno, widened byte by byte, with the caller's text below it.
 */
#include "updater/client/ShowSystemError.h"

#include "base/log/UpdaterLog.h"

#include <cerrno>
#include <cstring>
#include <string>

void ShowSystemError(const char16_t* text)
{
    // Kept first, before later calls can change errno.
    const int error = errno;
    std::u16string line;
    for (const char* p = std::strerror(error); *p; ++p)
        line += static_cast<unsigned char>(*p);
    line += u'\n';
    line += text ? text : u"";
    WriteUpdaterLogW(line.c_str());
}
