#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Wm3 {

// The most characters one read of the old process log takes: a longer line
// arrives in pieces, and each piece counts as a line of its own.
constexpr size_t LOG_READ_PIECE = 1023;

// The runs of an old process log (UTF-16 little-endian bytes, with or
// without its byte-order mark), as OpenLogFile keeps them: the log is read
// in pieces of at most LOG_READ_PIECE characters, each ending at its LF at
// the latest, and loses the byte-order marks at its start; a piece that
// contains "Starting System" begins a run. Pieces before the first run are
// dropped, the newest two runs are kept and the older ones archived. Both
// parts are UTF-16LE bytes without a byte-order mark; an odd last byte is
// ignored.
struct LogRuns
{
    std::string archived;
    std::string kept;
};

LogRuns SplitLogRuns(std::string_view bytes);

}  // namespace Wm3
