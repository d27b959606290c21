/*
 * Checks that narrow formatting returns the complete text whatever its length, and an empty string
 * for a null format.
 */
#include "base/format/FormatNarrow.h"

#include <gtest/gtest.h>
#include <string>

TEST(FormatNarrow, GivesTheWholeTextAtAnyLength)
{
    for (const int width : {0, 511, 512, 5000})
    {
        // The star takes the width from the argument and pads an empty string, so a width of 512
        // gives 512 spaces plus "|42", 515 characters.
        const Wm3::String text = Wm3::FormatNarrow("%*s|%d", width, "", 42);
        EXPECT_EQ(text.GetLength(), width + 3) << width;
        EXPECT_EQ(std::string(text), std::string(static_cast<size_t>(width), ' ') + "|42") << width;
    }
}

TEST(FormatNarrow, NullFormatGivesTheEmptyString)
{
    const char* format = nullptr;
    EXPECT_STREQ(Wm3::FormatNarrow(format, 1), "");
}
