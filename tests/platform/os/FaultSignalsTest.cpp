/*
 * Checks that Os::ReadMemory copies readable bytes and returns false for addresses that cannot be
 * read.
 */
#include "platform/os/FaultSignals.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(FaultSignals, MemoryIsReadWithoutFaulting)
{
    const char text[] = "readable";
    char copy[sizeof(text)] = {};
    EXPECT_TRUE(Os::ReadMemory(reinterpret_cast<std::uintptr_t>(text), copy, sizeof(copy)));
    EXPECT_STREQ(copy, text);
    // The first page and the top of the address space are not mapped for a process.
    for (std::uintptr_t address : {std::uintptr_t{0}, std::uintptr_t{16}, ~std::uintptr_t{0} - 64})
        EXPECT_FALSE(Os::ReadMemory(address, copy, 8)) << address;
}

}  // namespace
