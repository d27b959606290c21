/*
 * Checks that the random fill covers the array's quantity and writes nothing behind it. ZeroBytes
 * builds an array with spare storage full of 0xA5, and Contents copies bytes out by an explicit
 * count, so it can also read that spare storage.
 */
#include "base/random/FillRandomBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// An array of quantity zero bytes whose storage beyond the quantity holds
// a guard value.
Wm3::TArray<unsigned char> ZeroBytes(int quantity, int guarded)
{
    Wm3::TArray<unsigned char> bytes;
    for (int i = 0; i < quantity; ++i)
        bytes.Append(0);
    bytes.SetMaxQuantity(quantity + guarded, true);
    std::fill(bytes.GetArray() + quantity, bytes.GetArray() + quantity + guarded, 0xA5);
    return bytes;
}

std::vector<unsigned char> Contents(const Wm3::TArray<unsigned char>& bytes, int count)
{
    return std::vector<unsigned char>(bytes.GetArray(), bytes.GetArray() + count);
}

}  // namespace

TEST(FillRandomBytes, FillsExactlyTheQuantityAndTwoCallsDiffer)
{
    Wm3::TArray<unsigned char> first = ZeroBytes(32, 16);
    Wm3::TArray<unsigned char> second = ZeroBytes(32, 16);
    FillRandomBytes(first);
    FillRandomBytes(second);
    EXPECT_EQ(first.GetQuantity(), 32);
    const std::vector<unsigned char> filled = Contents(first, 32);
    // 32 random bytes are all zero with a probability of 2^-256, so equality here means that
    // nothing was filled.
    EXPECT_NE(filled, std::vector<unsigned char>(32, 0));
    EXPECT_NE(filled, Contents(second, 32));
    for (int i = 32; i < 48; ++i)
        EXPECT_EQ(first.GetArray()[i], 0xA5) << i;
}

TEST(FillRandomBytes, LeavesAnEmptyArrayEmpty)
{
    Wm3::TArray<unsigned char> bytes = ZeroBytes(0, 4);
    FillRandomBytes(bytes);
    EXPECT_EQ(bytes.GetQuantity(), 0);
    // The quantity is 0, so these four bytes are guard bytes only.
    EXPECT_EQ(Contents(bytes, 4), std::vector<unsigned char>(4, 0xA5));
}
