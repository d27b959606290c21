/*
 * Sends the test program's global operator new and delete through malloc and free, and keeps the
 * size of the largest request in s_uiLargest. The new forms end in Allocate, which looks at a size
 * only while s_bWatching is set. A LargestAllocation object sets that flag in its constructor and
 * clears it in its destructor.
 */
#include "LargestAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> s_bWatching{false};
std::atomic<std::size_t> s_uiLargest{0};

void* Allocate(std::size_t uiSize)
{
    if (s_bWatching.load(std::memory_order_relaxed))
    {
        std::size_t uiLargest = s_uiLargest.load(std::memory_order_relaxed);
        // A failed exchange reloads uiLargest, so the loop ends when this size is stored or
        // another thread has stored one at least as large.
        while (uiSize > uiLargest && !s_uiLargest.compare_exchange_weak(uiLargest, uiSize))
        {
        }
    }
    // malloc may answer null for 0 bytes, which the throwing form would report as bad_alloc.
    return std::malloc(uiSize == 0 ? 1 : uiSize);
}

}  // namespace

LargestAllocation::LargestAllocation()
{
    // Cleared before watching starts, or a size noted in between would be lost.
    s_uiLargest.store(0);
    s_bWatching.store(true);
}

LargestAllocation::~LargestAllocation()
{
    s_bWatching.store(false);
}

std::size_t LargestAllocation::Get() const
{
    return s_uiLargest.load();
}

// Every plain (unaligned) form, so that each allocation pairs with its own
// release, also under a sanitizer that checks the pairs.
void* operator new(std::size_t uiSize)
{
    if (void* pvMemory = Allocate(uiSize))
        return pvMemory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t uiSize)
{
    return operator new(uiSize);
}

void* operator new(std::size_t uiSize, const std::nothrow_t&) noexcept
{
    return Allocate(uiSize);
}

void* operator new[](std::size_t uiSize, const std::nothrow_t&) noexcept
{
    return Allocate(uiSize);
}

void operator delete(void* pvMemory) noexcept
{
    std::free(pvMemory);
}

void operator delete[](void* pvMemory) noexcept
{
    std::free(pvMemory);
}

void operator delete(void* pvMemory, std::size_t) noexcept
{
    std::free(pvMemory);
}

void operator delete[](void* pvMemory, std::size_t) noexcept
{
    std::free(pvMemory);
}

void operator delete(void* pvMemory, const std::nothrow_t&) noexcept
{
    std::free(pvMemory);
}

void operator delete[](void* pvMemory, const std::nothrow_t&) noexcept
{
    std::free(pvMemory);
}
