#pragma once

#include "base/core/String.h"
#include "base/watchdog/WinWatchdogServer.h"
#include "tests/support/ScratchDirectory.h"

#include <string>
#include <vector>

namespace WatchdogTest {

// The whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// A process log (UTF-16 little-endian, ASCII content) as narrow text, without
// its byte-order mark and CRs.
std::string ReadLog(const std::string& path);

// One call of the exit callback.
struct ExitRecord
{
    std::string Path;
    std::string Arguments;
    int Code;
    std::string Extra;
};

// The exit callback for tests: records every call in ExitRecords().
void RecordExit(const Wm3::String& path, const Wm3::String& arguments, int code, const Wm3::String& extra);
std::vector<ExitRecord>& ExitRecords();

// Polls every 10 ms until Poll gives false; false when that takes longer
// than timeoutMilliseconds (a hung child or server).
bool PollUntilIdle(Wm3::WinWatchdogServer& server, int timeoutMilliseconds = 30000);

}  // namespace WatchdogTest
