/*
 * Keeps one log file for the process, with a lock around each use of the file pointer. A null
 * pointer means closed or failed to open; NetLog then does nothing and a second close is harmless.
 */
#include "updater/http/NetLog.h"

#include "platform/os/Clock.h"

#include <cinttypes>
#include <cstdio>
#include <mutex>

namespace {

std::mutex s_kLogLock;
std::FILE* s_pkFile = nullptr;
bool s_bOpenedBefore = false;
std::int64_t s_iStartTime = Os::MonotonicMilliseconds();

}  // namespace

void OpenNetLog()
{
    const std::lock_guard<std::mutex> lock(s_kLogLock);
    if (s_pkFile)
        return;
    // Binary mode keeps CR LF from becoming CR CR LF on Windows.
    s_pkFile = std::fopen("logNet.txt", s_bOpenedBefore ? "ab" : "wb");
    s_bOpenedBefore = true;
}

void CloseNetLog()
{
    const std::lock_guard<std::mutex> lock(s_kLogLock);
    if (s_pkFile)
        std::fclose(s_pkFile);
    s_pkFile = nullptr;
}

bool IsNetLogOpen()
{
    const std::lock_guard<std::mutex> lock(s_kLogLock);
    return s_pkFile != nullptr;
}

void NetLog(unsigned int id, const std::string& message)
{
    const std::lock_guard<std::mutex> lock(s_kLogLock);
    if (!s_pkFile)
        return;
    std::fprintf(s_pkFile, "(%x) %s (clock:%" PRId64 ")\r\n", id, message.c_str(),
                 Os::MonotonicMilliseconds() - s_iStartTime);
    // Flushed per line, so that the last lines survive a crash of the process.
    std::fflush(s_pkFile);
}
