/*
 * Helpers for the watchdog tests: they read files and logs, collect reported exits in one shared
 * list, and poll a server until it is idle or time runs out.
 */
#include "tests/base/watchdog/ChildTestSupport.h"

#include "platform/os/Clock.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace WatchdogTest {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ReadLog(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    std::string text;
    // Each step takes one two-byte unit, low byte first; an odd last byte is ignored.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        const char c = bytes[i];
        if (bytes[i + 1] != 0 || c == '\r')
            continue;  // the byte-order mark FF FE, and CRs
        text += c;
    }
    return text;
}

std::vector<ExitRecord>& ExitRecords()
{
    // The list lives as long as the process, so records stay from one test to the next until
    // someone clears them.
    static std::vector<ExitRecord> records;
    return records;
}

void RecordExit(const Wm3::String& path, const Wm3::String& arguments, int code, const Wm3::String& extra)
{
    ExitRecords().push_back(ExitRecord{std::string(path), std::string(arguments), code, std::string(extra)});
}

bool PollUntilIdle(Wm3::WinWatchdogServer& server, int timeoutMilliseconds)
{
    const std::int64_t deadline = Os::MonotonicMilliseconds() + timeoutMilliseconds;
    while (server.Poll())
    {
        // Checked after Poll, so even a timeout of 0 polls once.
        if (Os::MonotonicMilliseconds() > deadline)
            return false;
        Os::SleepMilliseconds(10);
    }
    return true;
}

}  // namespace WatchdogTest
