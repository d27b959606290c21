/*
 * Checks that a context keeps the value set last for a key, matches keys by exact case and reports
 * unknown ones.
 */
#include "platform/arbor/config/AppContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AppContextTest, KeysHoldTheirLastValueAndUnknownKeysAreEmpty)
{
    Wm3::AppContext context;
    context.Set("language", "de");
    context.Set("edition", "Demo");
    context.Set("language", "en");
    Wm3::String value = "stale";
    EXPECT_TRUE(context.Get("language", value));
    EXPECT_EQ(std::string(value), "en");
    EXPECT_TRUE(context.Get("edition", value));
    EXPECT_EQ(std::string(value), "Demo");
    // value still holds "Demo" here, so the length of 0 below shows that a failed lookup empties
    // it.
    EXPECT_FALSE(context.Get("Language", value));
    EXPECT_EQ(value.GetLength(), 0);
}

}  // namespace
