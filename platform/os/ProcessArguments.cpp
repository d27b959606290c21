/*
 * Reads /proc/self/cmdline to its end and only then splits the bytes at the NULs, so an argument
 * may span two reads.
 */
#include "platform/os/ProcessArguments.h"

#include "platform/os/FileDescriptor.h"
#include "platform/os/DescriptorIo.h"

#include <fcntl.h>

namespace Os {

bool ReadOwnArguments(std::vector<std::string>& arguments)
{
    arguments.clear();
    FileDescriptor file(::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen())
        return false;

    // The file holds each argument followed by a NUL.
    std::string text;
    char buffer[4096];
    for (;;)
    {
        size_t count = 0;
        const ReadStatus status = ReadAvailable(file.Get(), buffer, sizeof(buffer), count);
        if (status == ReadStatus::EndOfFile)
            break;
        if (status != ReadStatus::Data)
            return false;
        text.append(buffer, count);
    }
    for (size_t start = 0; start < text.size();)
    {
        size_t end = text.find('\0', start);
        // Text that does not end in a NUL still gives its last argument.
        if (end == std::string::npos)
            end = text.size();
        // The bytes a, NUL, NUL, b, NUL give "a", "" and "b": an empty argument is kept in its
        // place.
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return !arguments.empty();
}

}  // namespace Os
