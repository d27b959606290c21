/*
 * Exercises the string class through its public operations, with expected values short enough to
 * check by hand. Strings are built from literals, copied, joined, compared and lowered, and the
 * results are read back as C strings, lengths or equal strings. Each test makes its own strings,
 * so the tests share no state.
 */
#include "base/core/String.h"

#include <gtest/gtest.h>

#include <cstring>

using Wm3::String;

TEST(String, ConstructionCopiesStopAtNulAndNullGivesEmpty)
{
    EXPECT_EQ(String().GetLength(), 0);
    EXPECT_STREQ(static_cast<const char*>(String(static_cast<const char*>(nullptr))), "");
    EXPECT_EQ(String(5, nullptr).GetLength(), 0);
    EXPECT_EQ(String(-3, "abc").GetLength(), 0);
    EXPECT_EQ(String(2, "abc"), String("ab"));
    // A length past the text's NUL stops at the NUL.
    const char withNul[] = {'a', 'b', '\0', 'c', 'd'};
    EXPECT_EQ(String(5, withNul).GetLength(), 2);
}

TEST(String, CopiesAreDeepAndSelfAssignmentKeepsText)
{
    String a("bike");
    String b(a);
    b += String("s");
    EXPECT_EQ(a, String("bike"));
    EXPECT_EQ(b, String("bikes"));
    // Self-assignment must keep the very same buffer: freeing it first would destroy the text
    // about to be copied.
    const char* before = a;
    String& self = a;
    a = self;
    EXPECT_EQ(a, String("bike"));
    EXPECT_EQ(static_cast<const char*>(a), before);
}

TEST(String, ConcatenationEqualityAndLowering)
{
    EXPECT_EQ(String("Track") + String("01"), String("Track01"));
    EXPECT_NE(String("abc"), String("abC"));
    EXPECT_NE(String("ab"), String("abc"));
    // Only ASCII letters are lowered, so the byte C4 comes back unchanged between lowered
    // neighbours.
    const char mixed[] = "Sc\xC4NE\\Track_01";
    EXPECT_STREQ(String(mixed).ToLower(), "sc\xC4ne\\track_01");
}

TEST(String, DiskUsedIsLengthFieldPlusCharacters)
{
    EXPECT_EQ(String().GetDiskUsed(), 4);
    // 4 bytes for the length field plus 5 characters make 9; the closing NUL is not counted.
    EXPECT_EQ(String("scene").GetDiskUsed(), 9);
}

TEST(String, ToStringFormatsDecimal)
{
    EXPECT_EQ(Wm3::ToString(0), String("0"));
    EXPECT_EQ(Wm3::ToString(-2147483647 - 1), String("-2147483648"));
    EXPECT_EQ(Wm3::ToString(1500), String("1500"));
}
