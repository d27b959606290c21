#include "base/options/NextToken.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TokenCase
{
    const char* text;
    const char* separators;
    std::vector<std::string> tokens;
};

std::vector<std::string> Tokenize(const char* text, const char* separators)
{
    std::string buffer(text);
    std::vector<std::string> tokens;
    char* cursor = nullptr;
    for (char* token = NextToken(buffer.data(), separators, cursor); token;
         token = NextToken(nullptr, separators, cursor))
    {
        tokens.emplace_back(token);
    }
    // Once exhausted, the tokenizer stays exhausted.
    EXPECT_EQ(NextToken(nullptr, separators, cursor), nullptr) << text;
    return tokens;
}

}  // namespace

TEST(NextToken, SplitsAtSeparatorsWithItsQuoteRule)
{
    const char* const blank = " ";
    const char* const line = " \t\r\n";
    const std::vector<TokenCase> cases = {
        {"-a \"x y\" b", blank, {"-a", "x y", "b"}},
        {"\"\"", blank, {""}},
        // A blank right behind the opening quote ends the quoted token.
        {"\" x\"", blank, {"\"", "x\""}},
        {"", blank, {}},
        {"    ", blank, {}},
        {"  \t\r\n ", line, {}},
        {"   lead  two", blank, {"lead", "two"}},
        {"a\tb\r\nc\n", line, {"a", "b", "c"}},
        {"\"C:\\My Games\\bx.exe\" -a 1", line, {"C:\\My Games\\bx.exe", "-a", "1"}},
        {"\"a\" \"b\"", blank, {"a", "b"}},
        // Only a token that begins with a quote is quoted.
        {"a\"b c", blank, {"a\"b", "c"}},
        // A quote inside a quoted token does not end it; a separator behind
        // another character stays in the token; an unclosed quoted token
        // still loses its last character.
        {"\"x\"y z\" w", blank, {"x\"y z", "w"}},
        {"\"ab cd", blank, {"ab c"}},
        {"\"", blank, {"\""}},
        {"a,,b;c;", ",;", {"a", "b", "c"}},
        {"a b", "", {"a b"}},
        {"a b", nullptr, {"a b"}},
    };
    for (const TokenCase& c : cases)
        EXPECT_EQ(Tokenize(c.text, c.separators), c.tokens) << "text: " << c.text;
}

TEST(NextToken, EndsTokensInPlaceAndLeavesSeparatorBehindAQuote)
{
    char text[] = "-a \"x y\" b";
    char* cursor = nullptr;
    EXPECT_EQ(NextToken(text, " ", cursor), text);
    EXPECT_EQ(NextToken(nullptr, " ", cursor), text + 4);
    EXPECT_EQ(cursor, text + 9);
    // The NULs went over the first blank and over the closing quote.
    const char expected[] = {'-', 'a', '\0', '"', 'x', ' ', 'y', '\0', ' ', 'b', '\0'};
    EXPECT_EQ(std::string(text, sizeof(text)), std::string(expected, sizeof(expected)));
}
