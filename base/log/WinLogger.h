#pragma once

#include "base/log/Logger.h"

namespace Wm3 {

// The process log file's sink. Each line is encoded as UTF-16 little-endian
// and handed to the file with one write, so nothing waits in a buffer and
// lines of several threads or processes never interleave. The file is
// expected to be open for appending, so that lines always land at its end,
// even after another process has cut the file shorter.
class WinLogger : public Logger
{
public:
    // Takes over the open file descriptor and closes it on destruction.
    explicit WinLogger(int file);
    ~WinLogger() override;

    WinLogger(const WinLogger&) = delete;
    WinLogger& operator=(const WinLogger&) = delete;

    void Write(const char16_t* line) override;

private:
    int m_iFile;
};

}  // namespace Wm3
