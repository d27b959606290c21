/*
 * Fills the array with getrandom, asking again for the remainder whenever a call returns fewer
 * bytes than requested.
 */
#include "base/random/FillRandomBytes.h"

#include "base/log/Log.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/random.h>

void FillRandomBytes(Wm3::TArray<unsigned char>& bytes)
{
    unsigned char* block = bytes.GetArray();
    const std::size_t size = bytes.GetQuantity() > 0 ? static_cast<std::size_t>(bytes.GetQuantity()) : 0;
    std::size_t filled = 0;
    while (filled < size)
    {
        const ssize_t got = getrandom(block + filled, size - filled, 0);
        // A signal interrupted the call before it delivered a byte, so the same request is
        // repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            Wm3::LogError("FillRandomBytes: getrandom failed (%s)", std::strerror(errno));
            return;
        }
        filled += static_cast<std::size_t>(got);
    }
}
