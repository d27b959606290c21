/*
 * Checks percent-escaping byte by byte: letters, digits and !'()*-._~ stay, any other byte becomes
 * % with two upper-case digits, and null gives an empty text.
 */
#include "base/text/UrlEscape.h"

#include <gtest/gtest.h>

TEST(UrlEscape, KeepsUnreservedAndEscapesEverythingElseInUpperCase)
{
    struct Case { const char* text; const char* escaped; };
    const Case cases[] = {
        {"", ""},
        {"AZaz09!'()*-._~", "AZaz09!'()*-._~"},
        {"a b", "a%20b"},
        {"&=%+/", "%26%3D%25%2B%2F"},
        {"\xE4", "%E4"},
        {"\x01\x7F\xFF", "%01%7F%FF"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Wm3::UrlEscape(c.text), c.escaped) << c.text;
    EXPECT_STREQ(Wm3::UrlEscape(nullptr), "");
}
