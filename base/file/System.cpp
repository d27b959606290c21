#include "base/file/System.h"

#include "base/log/Log.h"

#include <sys/stat.h>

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

    std::FILE* file = std::fopen(path, "rb");
    // A directory opens for reading here but cannot be read as bytes: it
    // counts as a file that failed to open.
    if (file && (::fstat(::fileno(file), &status) != 0 || S_ISDIR(status.st_mode)))
    {
        std::fclose(file);
        file = nullptr;
    }
    if (!file)
    {
        LogDebug("System::Load(%s) Fopen() failed", path);
        return false;
    }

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
