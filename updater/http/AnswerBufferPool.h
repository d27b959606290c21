#pragma once

#include <cstddef>

// Keeps the memory of the last answer that was let go for the next one, so
// that a run of downloads (version files, then packets) fills memory that is
// already mapped instead of fresh pages. Thread-safe.
class AnswerBufferPool
{
public:
    AnswerBufferPool() = delete;

    // The kept block and its capacity, or null and 0; the pool is empty
    // afterwards.
    static char* Take(std::size_t& capacity);

    // Keeps a block of the C heap (the larger of it and the kept one; the
    // other is freed).
    static void Give(char* bytes);

    // Frees the kept block (the HTTP client's shutdown).
    static void Clear();
};
