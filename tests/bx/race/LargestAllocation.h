#pragma once

#include <cstddef>

// Records the largest single allocation made with operator new while it lives
// (this test program replaces the global operator new to see them). At most
// one may live at a time.
class LargestAllocation
{
public:
    LargestAllocation();
    ~LargestAllocation();

    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    // Bytes of the largest allocation since construction.
    std::size_t Get() const;
};
