/*
 * Reads a regular file whole into a heap block. The outputs are cleared first and set only after
 * the read and the close succeed, so each failure path just releases what it holds.
 */
#include "base/file/System.h"

#include "base/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <new>

namespace Wm3 {

bool System::Load(const char* path, char*& buffer, int& size)
{
    buffer = nullptr;
    size = 0;

    struct stat status;
    if (!path || ::stat(path, &status) != 0)
    {
        LogDebug("System::Load(%s) file does not exist", path ? path : "");
        return false;
    }

    // Opened without waiting, so that a FIFO or a device in the place of a
    // file cannot hold the caller: only a regular file is read.
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    std::FILE* file = descriptor >= 0 ? ::fdopen(descriptor, "rb") : nullptr;
    // Once fdopen succeeds the stream owns the descriptor and fclose closes it; only on failure is
    // it closed here.
    if (descriptor >= 0 && !file)
        ::close(descriptor);
    // Asks the open file again, since the path may have been replaced after stat; the size used
    // below comes from this call.
    if (file && (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode)))
    {
        std::fclose(file);
        file = nullptr;
    }
    if (!file)
    {
        LogDebug("System::Load(%s) Fopen() failed", path);
        return false;
    }

    // Keeps the cast to int below in range.
    if (status.st_size >= INT_MAX)
    {
        LogDebug("System::Load(%s) file too large", path);
        std::fclose(file);
        return false;
    }
    const size_t length = static_cast<size_t>(status.st_size);
    char* block = new (std::nothrow) char[length > 0 ? length : 1];
    if (!block)
    {
        LogDebug("System::Load(%s) out of memory", path);
        std::fclose(file);
        return false;
    }

    const size_t read = length > 0 ? std::fread(block, 1, length, file) : 0;
    const bool closed = std::fclose(file) == 0;
    // A file that shrank after fstat ends up here.
    if (read != length || !closed)
    {
        delete[] block;
        return false;
    }
    buffer = block;
    size = static_cast<int>(length);
    return true;
}

}  // namespace Wm3
