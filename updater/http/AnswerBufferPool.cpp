/*
 * Holds at most one released answer block in a slot shared by the whole process and guarded by a
 * mutex; Take empties the slot and hands over ownership.
 */
#include "updater/http/AnswerBufferPool.h"

#include <cstdlib>
#include <malloc.h>
#include <mutex>

namespace {

std::mutex s_kLock;
char* s_pkKept = nullptr;
std::size_t s_uiKeptCapacity = 0;

}  // namespace

char* AnswerBufferPool::Take(std::size_t& capacity)
{
    const std::lock_guard<std::mutex> lock(s_kLock);
    char* bytes = s_pkKept;
    capacity = s_uiKeptCapacity;
    s_pkKept = nullptr;
    s_uiKeptCapacity = 0;
    return bytes;
}

void AnswerBufferPool::Give(char* bytes)
{
    if (!bytes)
        return;
    const std::size_t capacity = ::malloc_usable_size(bytes);
    char* freed = bytes;
    {
        const std::lock_guard<std::mutex> lock(s_kLock);
        // On equal capacity the kept block stays and the new one is freed, after the lock is
        // released.
        if (capacity > s_uiKeptCapacity)
        {
            freed = s_pkKept;
            s_pkKept = bytes;
            s_uiKeptCapacity = capacity;
        }
    }
    std::free(freed);
}

void AnswerBufferPool::Clear()
{
    std::size_t capacity = 0;
    std::free(Take(capacity));
}
