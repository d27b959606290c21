/*
 * Fixes the behaviour of the wide formatter in one table of format calls and expected UTF-16
 * texts. It follows the Windows meaning of the conversions, where %s in a wide format takes wide
 * text and %S takes narrow text. Malformed or unknown conversions are copied to the output as they
 * stand. The calls run while the table is built, and the loop afterwards merely compares.
 */
#include "base/format/FormatWide.h"

#include <climits>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Case
{
    // Names the case in a failure message, since the texts alone may not tell which conversion was
    // tested.
    const char* what;
    std::u16string formatted;
    std::u16string expected;
};

}  // namespace

TEST(FormatWide, FollowsTheWindowsWideConversions)
{
    // Typed variables make each null argument a narrow or a wide string pointer.
    const char* nullNarrow = nullptr;
    const char16_t* nullWide = nullptr;
    // Values to work out: 70000 as a short is 70000 - 65536 = 4464, and 300 as an unsigned char is
    // 300 - 256 = 44. A star width of -3 means left-aligned in 3 columns, and a star precision of
    // -1 means none given, hence six decimals. %Lf reads a plain double. Precision also cuts the
    // replacement for null, so %.3s gives "(nu". A conversion that is copied unchanged takes no
    // argument: after the oversized width, %d still receives 5.
    const std::vector<Case> cases = {
        {"wide string", Wm3::FormatWide(u"<%s>", u"Gr\u00F6\u00DFe \u4E2D"), u"<Gr\u00F6\u00DFe \u4E2D>"},
        {"wide string forms", Wm3::FormatWide(u"%ls %ws", u"a", u"b"), u"a b"},
        {"narrow string, bytes widened", Wm3::FormatWide(u"%S|%hs", "caf\xE9", "x"), u"caf\u00E9|x"},
        {"string width and precision", Wm3::FormatWide(u"[%6s][%-6s][%.2s][%.0S]", u"ab", u"ab", u"abc", "abc"),
         u"[    ab][ab    ][ab][]"},
        {"null strings", Wm3::FormatWide(u"%s %S %.3s", nullWide, nullNarrow, nullWide), u"(null) (null) (nu"},
        {"wide and narrow characters", Wm3::FormatWide(u"%c%lc%C%hc%3c", u'\u00E9', u'\u4E2D', 'A', '\xE9', u'z'),
         u"\u00E9\u4E2DA\u00E9  z"},
        {"integer width and flags", Wm3::FormatWide(u"%5d|%-5d|%+d|%05d|% d", 42, 42, 42, -42, 7),
         u"   42|42   |+42|-0042| 7"},
        {"unsigned forms", Wm3::FormatWide(u"%u %x %X %#o %#x", 4000000000u, 255u, 255u, 8u, 255u),
         u"4000000000 ff FF 010 0xff"},
        {"floating point", Wm3::FormatWide(u"%5.2f|%.3e|%g|%Lf", 3.14159, 1234.56, 0.0001, 1.5),
         u" 3.14|1.235e+03|0.0001|1.500000"},
        {"64-bit integers", Wm3::FormatWide(u"%I64d %lld %llu %I64x", -9000000000LL, LLONG_MIN, ULLONG_MAX, 0xABCDEF0123LL),
         u"-9000000000 -9223372036854775808 18446744073709551615 abcdef0123"},
        {"size and short", Wm3::FormatWide(u"%zu %Iu %hd %hhu", size_t{12}, size_t{34}, 70000, 300), u"12 34 4464 44"},
        {"star width and precision", Wm3::FormatWide(u"[%*d][%-*.*s][%*d][%.*f]", 4, 7, 6, 2, u"abcdef", -3, 1, -1, 2.5),
         u"[   7][ab    ][1  ][2.500000]"},
        {"percent", Wm3::FormatWide(u"100%% of %d", 3), u"100% of 3"},
        {"unknown conversions read no argument", Wm3::FormatWide(u"%y %n %5%|%d", 9), u"%y %n %5%|9"},
        {"incomplete conversion at the end", Wm3::FormatWide(u"%d%", 1), u"1%"},
        {"incomplete width at the end", Wm3::FormatWide(u"a%12"), u"a%12"},
        {"width out of range", Wm3::FormatWide(u"%99999999999d|%d", 5), u"%99999999999d|5"},
        {"long number output", Wm3::FormatWide(u"%300d", 1), std::u16string(299, u' ') + u"1"},
        {"null format", Wm3::FormatWide(nullptr), u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.formatted, c.expected) << c.what;
}
