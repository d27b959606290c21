/*
 * Checks the hash table's contract for insert, find and remove, and then the bucket function on
 * which it rests. Find hands out a pointer to the stored value, or null for an absent key.
 * Colliding keys are forced on purpose, so that lookup has to compare keys and cannot rely on the
 * bucket alone.
 */
#include "base/core/THashTable.h"

#include <gtest/gtest.h>

#include <cmath>

using Wm3::String;
using Wm3::THashTable;

TEST(THashTable, InsertFindRemove)
{
    THashTable<String, String> table;
    EXPECT_TRUE(table.Insert(String("versionhash"), String("abc")));
    // A second insert under the same key is refused and the first value stays.
    EXPECT_FALSE(table.Insert(String("versionhash"), String("other")));
    EXPECT_TRUE(table.Insert(String("commandline"), String("-x 1")));
    EXPECT_EQ(table.GetQuantity(), 2);
    ASSERT_NE(table.Find(String("versionhash")), nullptr);
    EXPECT_EQ(*table.Find(String("versionhash")), String("abc"));
    EXPECT_EQ(table.Find(String("missing")), nullptr);
    EXPECT_TRUE(table.Remove(String("versionhash")));
    EXPECT_FALSE(table.Remove(String("versionhash")));
    EXPECT_EQ(*table.Find(String("commandline")), String("-x 1"));
    table.RemoveAll();
    EXPECT_EQ(table.GetQuantity(), 0);
    EXPECT_EQ(table.Find(String("commandline")), nullptr);
}

TEST(THashTable, ManyKeysInOneBucketStayApart)
{
    THashTable<int, int> table;
    for (int key = 0; key < 2048; key += 128)  // all in bucket of key 0
        EXPECT_TRUE(table.Insert(key, key * 2));
    for (int key = 0; key < 2048; key += 128)
        EXPECT_EQ(*table.Find(key), key * 2);
    // 1024 was inserted in the middle of the sixteen keys, so its removal must leave those put in
    // before and after it reachable.
    EXPECT_TRUE(table.Remove(1024));
    EXPECT_EQ(table.Find(1024), nullptr);
    EXPECT_EQ(*table.Find(1152), 2304);
}

TEST(THashTable, BucketIsGoldenRatioOfKeyModuloSize)
{
    THashTable<int, int> ints;
    THashTable<String, int> strings;
    for (int key : {0, 1, 5, 127, 128, 129, 100000})
    {
        // Key 1 gives 128 * 0.618 = 79.1, hence bucket 79; 129 lands there too, because the key is
        // first reduced modulo 128.
        const double fraction = std::fmod((key % 128) * 0.6180339887498949, 1.0);
        EXPECT_EQ(ints.HashFunctionOf(key), static_cast<int>(std::floor(128 * fraction))) << key;
    }
    EXPECT_EQ(strings.HashFunctionOf(String("abc")), strings.HashFunctionOf(String("xyz")));
    EXPECT_EQ(ints.HashFunctionOf(1), 79);
}
