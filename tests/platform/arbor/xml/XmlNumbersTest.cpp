/*
 * Checks the text-to-number readers and the shortest-form double writer against tables of accepted
 * and refused text. Each table row runs the real function and compares both the returned success
 * flag and the output variable, since a refused read has to leave that variable alone. The last
 * test joins writer and reader: it formats thousands of doubles, reads the text back and compares
 * the bits.
 */
#include "platform/arbor/xml/XmlNumbers.h"

#include "base/random/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using Wm3::String;

// Runs both integer readers over the same text, so a row shows where they part: "12.75" is refused
// by ParseDecimalInt and read as 12 by ParseIntegerPart.
TEST(XmlNumbersTest, IntegerReadersAcceptOnlyTheirForms)
{
    struct Case
    {
        const char* text;
        bool decimal;      // ParseDecimalInt succeeds
        bool integerPart;  // ParseIntegerPart succeeds
        int value;         // the value read (both agree where both succeed)
    };
    // The fraction is dropped, not rounded: "-3.99" gives -3 and "2147483647.9" still fits. Digits
    // are needed before the point, so "5." passes and ".5" does not. The smallest int is written
    // as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const std::vector<Case> cases = {
        {"0", true, true, 0},
        {"-17", true, true, -17},
        {"007", true, true, 7},
        {"2147483647", true, true, 2147483647},
        {"-2147483648", true, true, -2147483647 - 1},
        {"2147483648", false, false, 0},
        {"12.75", false, true, 12},
        {"-0.5", false, true, 0},
        {"-3.99", false, true, -3},
        {"5.", false, true, 5},
        {"2147483647.9", false, true, 2147483647},
        {".5", false, false, 0},
        {"-", false, false, 0},
        {"", false, false, 0},
        {"+1", false, false, 0},
        {" 1", false, false, 0},
        {"1 ", false, false, 0},
        {"1e3", false, false, 0},
        {"1.2.3", false, false, 0},
        {"0x10", false, false, 0},
    };
    for (const Case& c : cases)
    {
        // 99 appears in no row, so finding it afterwards proves that a failed read wrote nothing.
        int decimal = 99;
        int integerPart = 99;
        EXPECT_EQ(Wm3::ParseDecimalInt(c.text, decimal), c.decimal) << c.text;
        EXPECT_EQ(Wm3::ParseIntegerPart(c.text, integerPart), c.integerPart) << c.text;
        EXPECT_EQ(decimal, c.decimal ? c.value : 99) << c.text;
        EXPECT_EQ(integerPart, c.integerPart ? c.value : 99) << c.text;
    }
    int value = 0;
    EXPECT_FALSE(Wm3::ParseDecimalInt(nullptr, value));
    EXPECT_FALSE(Wm3::ParseIntegerPart(nullptr, value));
}

TEST(XmlNumbersTest, DoubleReaderTakesFiniteNumbersOnly)
{
    struct Case
    {
        const char* text;
        bool read;
        double value;
    };
    // The refused rows include forms that strtod would take, such as leading space, a plus sign,
    // "inf" and hexadecimal. "1e400" is well formed but overflows a double.
    const std::vector<Case> cases = {
        {"0.8", true, 0.8},       {"-12", true, -12.0},      {"1e3", true, 1000.0}, {"2.5E-3", true, 0.0025},
        {"1e400", false, 0.0},    {"inf", false, 0.0},       {"nan", false, 0.0},   {"", false, 0.0},
        {" 1", false, 0.0},       {"1,5", false, 0.0},       {"+1", false, 0.0},    {"0x1p3", false, 0.0},
    };
    for (const Case& c : cases)
    {
        double value = -1.0;
        EXPECT_EQ(Wm3::ParseFiniteDouble(c.text, value), c.read) << c.text;
        // The comparison is exact, so a value off by one unit in the last place fails. A refused
        // row expects the starting -1.0, not its own 0.0.
        EXPECT_EQ(value, c.read ? c.value : -1.0) << c.text;
    }
}

TEST(XmlNumbersTest, DoubleTextIsTheShortestFixedForm)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // Shortest means the fewest digits that still read back as the same double: 0.8 needs one, 0.1
    // + 0.2 needs seventeen. Large and small values are written out with zeros in place of an
    // exponent, and negative zero keeps its sign.
    const std::vector<Case> cases = {
        {0.8, "0.8"},
        {1.0, "1"},
        {-0.0, "-0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1000000000000000000000"},
        {1e-7, "0.0000001"},
        {1234567.25, "1234567.25"},
    };
    for (const Case& c : cases)
    {
        String text;
        EXPECT_TRUE(Wm3::FormatShortestDouble(c.value, text));
        EXPECT_EQ(std::string(text), c.text);
    }
    // Unlike the readers, a failed format does change its output: the old text is emptied.
    String text = "stale";
    EXPECT_FALSE(Wm3::FormatShortestDouble(std::numeric_limits<double>::infinity(), text));
    EXPECT_EQ(text.GetLength(), 0);
    EXPECT_FALSE(Wm3::FormatShortestDouble(std::nan(""), text));
}

// Every finite double, from subnormals to the largest, survives the text.
TEST(XmlNumbersTest, DoubleTextReadsBackBitForBit)
{
    // The constant seed is there so that a failing value can be met again on the next run.
    Wm3::Random random(12345u);
    std::vector<double> values = {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::min()};
    // Counts kept values, not draws, because draws that are not finite are thrown away.
    while (values.size() < 5000)
    {
        // Two draws make the upper and lower 32 bits. The first is taken in its own statement
        // because the operands of | have no fixed order of evaluation, and it is widened to 64
        // bits before the shift by 32.
        const std::uint64_t high = random.Next();
        const std::uint64_t bits = high << 32 | random.Next();
        const double value = std::bit_cast<double>(bits);
        if (std::isfinite(value))
            values.push_back(value);
    }
    for (double value : values)
    {
        String text;
        ASSERT_TRUE(Wm3::FormatShortestDouble(value, text));
        EXPECT_EQ(std::strpbrk(text, "eE"), nullptr) << text;
        double back = 0.0;
        ASSERT_TRUE(Wm3::ParseFiniteDouble(text, back)) << text;
        // Compares bits because == would let -0.0 pass for 0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
    }
}

}  // namespace
