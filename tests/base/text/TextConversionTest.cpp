/*
 * Checks the conversions between UTF-16 and two narrow encodings, UTF-8 and ASCII with seven extra
 * Latin-1 letters. Each converter writes into an output argument and returns false when it had to
 * put a '?' in place of something. Tables cover the edges of the rules, and two further tests send
 * whole ranges of characters there and back. Null input counts as empty text and succeeds.
 */
#include "base/text/TextConversion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// UTF-16 text as hexadecimal code units, for readable failure messages.
std::string Units(const std::u16string& text)
{
    std::string units;
    for (char16_t unit : text)
    {
        char hex[8];
        // Four digits, a blank and the terminating NUL take 6 of the 8 characters.
        std::snprintf(hex, sizeof(hex), "%04X ", static_cast<unsigned int>(unit));
        units += hex;
    }
    return units;
}

}  // namespace

TEST(Utf8ToUtf16, FollowsTheSequenceRulesIncludingBrokenAndIncompleteSequences)
{
    struct Case { const char* utf8; std::u16string utf16; bool converted; };
    // Some literals are split, as in "\xC3" "A", because a hexadecimal escape would otherwise take
    // in the following letter as another digit. Rows with a cut-off tail expect true, since no '?'
    // is written for it.
    const Case cases[] = {
        {"", u"", true},
        {"Bike 7", u"Bike 7", true},
        {"\xC3\xA4", u"\u00E4", true},
        {"Gr\xC3\xBC\xC3\x9F", u"Gr\u00FC\u00DF", true},
        {"\xC2\x80\xDF\xBF", u"\u0080\u07FF", true},
        {"\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF", u"\u0800\u20AC\uFFFF", true},
        {"\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000", true},
        // The byte that breaks a sequence is dropped with it, never re-read.
        {"\xC3" "A", u"?", false},
        {"\xC3" "AB", u"?B", false},
        {"\xE2\x82" "x", u"?", false},
        {"\xC3\xC3\xA4", u"??", false},
        // Every four-byte sequence is one '?'.
        {"\xF0\x9F\x98\x80", u"?", false},
        {"a\xF0\x90\x80\x80z", u"a?z", false},
        // An incomplete tail is dropped and leaves the result as it was.
        {"x\xE2\x82", u"x", true},
        {"x\xC3", u"x", true},
        {"\xF0\x9F\x98", u"", true},
        {"\xFF\xE2\x82", u"?", false},
        // Overlong forms.
        {"\xC0\x80", u"?", false},
        {"\xC1\xBF", u"?", false},
        {"\xE0\x80\x80", u"?", false},
        {"\xE0\x9F\xBF", u"?", false},
        {"\xF0\x8F\xBF\xBF", u"?", false},
        // Bytes that start nothing.
        {"\xF8" "a", u"?a", false},
        {"\xFB\xFC\xFD\xFE\xFF", u"?????", false},
        {"\x80" "a\xBF", u"?a?", false},
        // Surrogates encoded in UTF-8.
        {"\xED\xA0\x80", u"?", false},
        {"\xED\xBF\xBF", u"?", false},
        {"\xED\xA0\xBD\xED\xB8\x80", u"??", false},
    };
    for (const Case& c : cases)
    {
        // The old content proves that the converter replaces the output instead of appending to
        // it.
        std::u16string out = u"left over";
        EXPECT_EQ(Wm3::Utf8ToUtf16(out, c.utf8), c.converted) << Units(c.utf16);
        EXPECT_EQ(out, c.utf16) << "got " << Units(out) << "want " << Units(c.utf16);
    }
    std::u16string out = u"left over";
    EXPECT_TRUE(Wm3::Utf8ToUtf16(out, nullptr));
    EXPECT_TRUE(out.empty());
}

TEST(Utf16ToUtf8, WritesOneToThreeBytesAndAQuestionMarkPerSurrogateUnit)
{
    struct Case { std::u16string utf16; const char* utf8; bool converted; };
    // The rows sit on both sides of each length change: 0x7F and 0x80, 0x7FF and 0x800. U+1F600 is
    // stored as the two units D83D DE00, so it becomes two question marks, and a lone surrogate
    // becomes one.
    const Case cases[] = {
        {u"", "", true},
        {u"Bike 7\u007F", "Bike 7\x7F", true},
        {u"\u0080", "\xC2\x80", true},
        {u"\u00E4\u07FF", "\xC3\xA4\xDF\xBF", true},
        {u"\u0800", "\xE0\xA0\x80", true},
        {u"\u20AC\uD7FF\uE000", "\xE2\x82\xAC\xED\x9F\xBF\xEE\x80\x80", true},
        {u"\uFFFF", "\xEF\xBF\xBF", true},
        {u"a\U0001F600b", "a??b", false},
        {u"\xD800", "?", false},
        {u"x\xDFFF", "x?", false},
    };
    for (const Case& c : cases)
    {
        Wm3::String out("left over");
        EXPECT_EQ(Wm3::Utf16ToUtf8(out, c.utf16.c_str()), c.converted) << c.utf8;
        EXPECT_STREQ(out, c.utf8);
    }
    Wm3::String out("left over");
    EXPECT_TRUE(Wm3::Utf16ToUtf8(out, nullptr));
    EXPECT_EQ(out.GetLength(), 0);
}

TEST(Utf16ToUtf8, EveryNonSurrogateUnitComesBackThroughUtf8ToUtf16)
{
    std::u16string all;
    // Starts at 1 because a zero unit would end the text that c_str() passes on.
    for (unsigned int unit = 1; unit <= 0xFFFF; ++unit)
    {
        // Surrogates would come back as '?', so they are left out. That leaves 65535 - 2048 =
        // 63487 units, which take 127 + 3840 + 184320 = 188287 bytes in UTF-8.
        if (unit < 0xD800 || unit > 0xDFFF)
            all += static_cast<char16_t>(unit);
    }
    Wm3::String utf8;
    ASSERT_TRUE(Wm3::Utf16ToUtf8(utf8, all.c_str()));
    // 127 one-byte, 1920 two-byte and the rest three-byte characters.
    EXPECT_EQ(utf8.GetLength(), 127 + 2 * 1920 + 3 * (static_cast<int>(all.size()) - 127 - 1920));
    std::u16string back;
    EXPECT_TRUE(Wm3::Utf8ToUtf16(back, utf8));
    EXPECT_EQ(back, all);
}

TEST(AsciiToUtf16, KeepsAsciiAndTheSevenLatin1LettersOnly)
{
    struct Case { const char* narrow; std::u16string wide; bool converted; };
    // Input is read byte by byte, so the UTF-8 form of U+00E4, the bytes C3 A4, gives two question
    // marks rather than one letter. The seven kept letters have the same value in both encodings.
    const Case cases[] = {
        {"", u"", true},
        {"Track 01\x7F", u"Track 01\u007F", true},
        {"\xC4\xD6\xDC\xDF\xE4\xF6\xFC", u"\u00C4\u00D6\u00DC\u00DF\u00E4\u00F6\u00FC", true},
        {"caf\xE9", u"caf?", false},
        {"\x80\xA0\xC5\xFF", u"????", false},
        {"\xC3\xA4", u"??", false},
    };
    for (const Case& c : cases)
    {
        std::u16string out = u"left over";
        EXPECT_EQ(Wm3::AsciiToUtf16(out, c.narrow), c.converted) << Units(c.wide);
        EXPECT_EQ(out, c.wide) << "got " << Units(out);
    }
    std::u16string out = u"left over";
    EXPECT_TRUE(Wm3::AsciiToUtf16(out, nullptr));
    EXPECT_TRUE(out.empty());
}

TEST(Utf16ToAscii, KeepsAsciiAndTheSevenLatin1LettersOnly)
{
    struct Case { std::u16string wide; const char* narrow; bool converted; };
    // The replacement is per unit, so a surrogate pair again gives two question marks.
    const Case cases[] = {
        {u"", "", true},
        {u"Track 01\u007F", "Track 01\x7F", true},
        {u"\u00C4\u00D6\u00DC\u00DF\u00E4\u00F6\u00FC", "\xC4\xD6\xDC\xDF\xE4\xF6\xFC", true},
        {u"caf\u00E9", "caf?", false},
        {u"\u0080\u00FF\u20AC", "???", false},
        // Only the value counts, not its low byte.
        {u"\u01C4\u0FE4\uFFFC", "???", false},
        {u"a\U0001F600", "a??", false},
    };
    for (const Case& c : cases)
    {
        Wm3::String out("left over");
        EXPECT_EQ(Wm3::Utf16ToAscii(out, c.wide.c_str()), c.converted) << c.narrow;
        EXPECT_STREQ(out, c.narrow);
    }
    Wm3::String out("left over");
    EXPECT_TRUE(Wm3::Utf16ToAscii(out, nullptr));
    EXPECT_EQ(out.GetLength(), 0);
}

TEST(AsciiToUtf16, EveryByteComesBackThroughUtf16ToAsciiOrBecomesAQuestionMark)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    std::u16string wide;
    // False is expected because 121 of the 128 bytes from 0x80 up are not among the seven letters
    // and turn into '?'.
    EXPECT_FALSE(Wm3::AsciiToUtf16(wide, all.c_str()));
    ASSERT_EQ(wide.size(), all.size());
    Wm3::String back;
    // True, although the first pass lost characters: the '?' it wrote is plain ASCII and converts
    // without another replacement.
    EXPECT_TRUE(Wm3::Utf16ToAscii(back, wide.c_str()));
    // The loop below indexes back by positions of all, so a different length has to stop the test
    // here.
    ASSERT_EQ(back.GetLength(), static_cast<int>(all.size()));
    const std::string kept = "\xC4\xD6\xDC\xDF\xE4\xF6\xFC";
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(all[i]);
        // Bytes below 0x80 and the seven letters must survive both passes; 127 + 7 of the 255 do.
        const bool isKept = byte < 0x80 || kept.find(all[i]) != std::string::npos;
        EXPECT_EQ(back[static_cast<int>(i)], isKept ? all[i] : '?') << static_cast<int>(byte);
    }
}
