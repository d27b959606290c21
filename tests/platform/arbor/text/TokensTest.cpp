/*
 * Checks the splitting of narrow and UTF-16 text and the replacing of placeholders, mostly through
 * tables of inputs and expected results. Tokenize returns the pieces as a new array, while
 * ReplaceToken edits the string it is given and returns the number of replacements, so both its
 * count and its text are compared.
 */
#include "platform/arbor/text/Tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Wm3::ReplaceToken;
using Wm3::Tokenize;

TEST(TokensTest, TokenizeSplitsAtTheSeparatorOutsideQuotes)
{
    struct Case
    {
        const char* text;
        char separator;
        bool skipEmpty;
        bool trimBlanks;
        char quote;
        std::vector<std::string> tokens;
    };
    // A quote of '\0' turns quoting off, and quote characters then stay in the tokens. With
    // quoting on they are dropped, and an unclosed one protects the rest of the text. Trimming
    // spares blanks inside quotes and comes before the check for empty tokens: after the quoted "
    // a " the last piece is two blanks, which are trimmed to nothing and then skipped.
    const std::vector<Case> cases = {
        {"1024 x 768", 'x', true, false, '"', {"1024 ", " 768"}},
        {"1024xx768", 'x', true, false, '"', {"1024", "768"}},
        {"1024", 'x', true, false, '"', {"1024"}},
        {"", 'x', true, false, '"', {}},
        {"", ',', false, false, '\0', {""}},
        {"a,,b", ',', false, false, '\0', {"a", "", "b"}},
        {"a,,b,", ',', true, false, '\0', {"a", "b"}},
        {"a,", ',', false, false, '\0', {"a", ""}},
        {"1,rider1,61000,2,rider2,62500", ',', false, false, '\0', {"1", "rider1", "61000", "2", "rider2", "62500"}},
        {"\"a,b\",c", ',', false, false, '"', {"a,b", "c"}},
        {"\"a,b\",c", ',', false, false, '\0', {"\"a", "b\"", "c"}},
        {"x\"unterminated,y", ',', false, false, '"', {"xunterminated,y"}},
        {"  a b  ,\t c ", ',', false, true, '\0', {"a b", "c"}},
        {"\" a \" ,  ", ',', true, true, '"', {" a "}},
        {" , ", ',', false, true, '\0', {"", ""}},
    };
    for (const Case& c : cases)
    {
        const Wm3::TArray<Wm3::String> tokens = Tokenize(c.text, c.separator, c.skipEmpty, c.trimBlanks, c.quote);
        std::vector<std::string> got;
        for (int i = 0; i < tokens.GetQuantity(); ++i)
            got.emplace_back(tokens[i]);
        EXPECT_EQ(got, c.tokens) << "[" << c.text << "]";
    }
    // A null text gives one token, like an empty text with skipping off. The cast picks the narrow
    // overload.
    EXPECT_EQ(Tokenize(static_cast<const char*>(nullptr), ',').GetQuantity(), 1);
}

TEST(TokensTest, WideTokenizeKeepsEveryCodeUnit)
{
    // U+263A does not fit in eight bits, so a detour through char would lose it. The empty piece
    // between the two adjacent commas is skipped, which leaves three tokens.
    const Wm3::TArray<std::u16string> tokens = Tokenize(u"n\u00EFck \u263A,83456,,\"A,B\"", u',', true, false, u'"');
    ASSERT_EQ(tokens.GetQuantity(), 3);
    EXPECT_EQ(tokens[0], u"n\u00EFck \u263A");
    EXPECT_EQ(tokens[1], u"83456");
    EXPECT_EQ(tokens[2], u"A,B");
}

TEST(TokensTest, ReplaceTokenReplacesEveryOccurrenceOnce)
{
    struct Case
    {
        std::u16string text;
        const char16_t* token;
        const char16_t* replacement;
        std::u16string result;
        int count;
    };
    // The search goes on behind each replacement. In "aaa" the first two letters become X and a
    // single one is left, and a replacement that holds the token itself is not searched again,
    // which would never end. A null replacement deletes the token; a null or empty token changes
    // nothing.
    const std::vector<Case> cases = {
        {u"[left] steers left, [left] again", u"[left]", u"A", u"A steers left, A again", 2},
        {u"x[left]y", u"[left]", u"[left][left]", u"x[left][left]y", 1},
        {u"aaa", u"aa", u"X", u"Xa", 1},
        {u"[nickname]!", u"[nickname]", nullptr, u"!", 1},
        {u"no placeholders", u"[left]", u"A", u"no placeholders", 0},
        {u"[left]", u"", u"A", u"[left]", 0},
        {u"[left]", nullptr, u"A", u"[left]", 0},
        {u"", u"[left]", u"A", u"", 0},
    };
    // Taken by value because ReplaceToken changes the text in place and the table is const.
    for (Case c : cases)
    {
        EXPECT_EQ(ReplaceToken(c.text, c.token, c.replacement), c.count);
        EXPECT_EQ(c.text, c.result);
    }
}

}  // namespace
