/*
 * Checks that JoinArguments and SplitArguments are inverse to each other, and how splitting treats
 * white space and quotes.
 */
#include "base/watchdog/ArgumentVector.h"

#include <gtest/gtest.h>

namespace {

using Arguments = std::vector<std::string>;

TEST(ArgumentVector, JoinedArgumentsSplitBackTheSame)
{
    // These arguments hold what could break the round trip: separators, an empty argument, and
    // quotes at the start, middle and end.
    const std::vector<Arguments> cases{
        {"/opt/game/game", "-edition", "3", "-language", "en"},
        {"/opt/my game/game", "-name", "two words", "", "tab\there", "line\nend"},
        {"\"quoted", "\"", "mid\"quote", "end\""},
        {"x"},
    };
    for (const Arguments& arguments : cases)
    {
        const Wm3::String line = JoinArguments(arguments);
        EXPECT_EQ(SplitArguments(line), arguments) << static_cast<const char*>(line);
    }
}

TEST(ArgumentVector, SplitsAtBlanksTabsAndLineEndsAndHonoursQuotes)
{
    EXPECT_EQ(SplitArguments("  a\tb\r\nc  "), (Arguments{"a", "b", "c"}));
    // A quoted empty text counts as an argument, whereas an empty line yields none.
    EXPECT_EQ(SplitArguments("\"a b\" \"\" c"), (Arguments{"a b", "", "c"}));
    EXPECT_EQ(SplitArguments(""), Arguments{});
    EXPECT_EQ(SplitArguments(nullptr), Arguments{});
    EXPECT_STREQ(JoinArguments({"a", "b c"}), "a \"b c\"");
}

}  // namespace
