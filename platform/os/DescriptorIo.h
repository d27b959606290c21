#pragma once

#include "platform/os/FileDescriptor.h"

#include <cstddef>

namespace Os {

// Opens path for writing at its end (O_APPEND), without creating it.
// Signal-safe; the result is empty when the file cannot be opened.
FileDescriptor OpenForAppending(const char* path);

// Makes an anonymous pipe whose two ends are closed on exec. False (both ends
// left empty) when the system refuses.
bool CreatePipe(FileDescriptor& readEnd, FileDescriptor& writeEnd);

// Marks an open descriptor to be closed on exec; false when descriptor is
// not open.
bool SetCloseOnExec(int descriptor);

// Makes reads and writes on descriptor return at once instead of waiting.
bool SetNonBlocking(int descriptor);

enum class ReadStatus
{
    Data,        // count bytes were read
    WouldBlock,  // nothing waits now
    EndOfFile,   // every writer has closed its end
    Error
};

// One read of at most capacity bytes, retried when a signal interrupts it.
// count is the number of bytes read (0 unless the status is Data).
ReadStatus ReadAvailable(int descriptor, char* buffer, std::size_t capacity, std::size_t& count);

// Writes all size bytes, starting with one write of the whole block, so that
// a block of up to 4096 bytes reaches a pipe in one piece. On a non-blocking
// descriptor it waits for room at most timeoutMilliseconds in all (a negative
// time-out waits as long as it takes). False when the reader is gone, on an
// error, or when the time runs out (the block may then be partly written).
// Safe to call from a signal handler.
bool WriteAll(int descriptor, const char* data, std::size_t size, int timeoutMilliseconds);

// Waits at most timeoutMilliseconds (negative: without limit) until a read of
// descriptor would not wait: data, end of file or an error. False on time-out.
bool WaitReadable(int descriptor, int timeoutMilliseconds);

// Writing to a pipe whose reader is gone then fails with an error instead of
// ending the process. Process-wide; safe to call more than once.
void IgnoreBrokenPipe();

}  // namespace Os
