/*
 * Repeats write until all bytes are out: a short count moves the pointer on, EINTR tries again,
 * and another error or a zero count gives false, possibly after a part was written.
 */
#include "base/log/WriteWhole.h"

#include <cerrno>
#include <unistd.h>

namespace Wm3 {

bool WriteWhole(int file, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t written = ::write(file, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace Wm3
