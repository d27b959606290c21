#pragma once

namespace Wm3 {

// A log sink: takes finished lines. The process has at most one sink, the
// process logger, which every log call writes to.
class Logger
{
public:
    virtual ~Logger();

    // Writes one finished line (with its line end) at once; a line that
    // cannot be written is lost.
    virtual void Write(const char16_t* line) = 0;

    // The process logger, or null when there is none.
    static Logger* GetProcessLogger();

    // Makes logger (which may be null) the process logger and deletes the
    // previous one. Not to be called while another thread logs.
    static void SetProcessLogger(Logger* logger);
};

}  // namespace Wm3
