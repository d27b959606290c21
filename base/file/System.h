#pragma once

namespace Wm3 {

// File operations of the base library.
class System
{
public:
    System() = delete;

    // Reads the whole file at path into buffer, a new[] block that the caller
    // frees with delete[]. The buffer holds exactly the file's bytes, with no
    // NUL added; an empty file gives size 0 and a one-byte buffer. On every
    // failure (no such file, not openable, not a regular file (a
    // directory, a FIFO: it is not waited for), INT_MAX bytes or more, no
    // memory, a short read, a failing close) the result is false,
    // buffer null and size 0.
    static bool Load(const char* path, char*& buffer, int& size);
};

}  // namespace Wm3
