/*
 * Runs open, fchmod, write, fsync, close and rename in that order; a failure after the open falls
 * through to the one unlink and leaves the old file as it was.
 */
#include "updater/packet/ReplaceFile.h"

#include "base/log/WriteWhole.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char TemporarySuffix[] = ".updating";

}  // namespace

bool ReplaceFile(const char* path, const void* data, std::size_t length, mode_t mode)
{
    const std::string temporary = std::string(path) + TemporarySuffix;
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (file < 0)
        return false;
    // The mode of an existing temporary file is not changed by open.
    bool bWritten = ::fchmod(file, mode) == 0 && Wm3::WriteWhole(file, data, length) && ::fsync(file) == 0;
    // close stands first in the expression so that it runs even when writing has failed.
    bWritten = ::close(file) == 0 && bWritten;
    if (bWritten && ::rename(temporary.c_str(), path) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}
