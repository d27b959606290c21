/*
 * Checks the Base64 encoder and decoder against fixed vectors, against the coreutils base64
 * command and against each other. The helpers at the top convert between standard containers and
 * the Wm3 types, so that the tests can compare plain vectors and strings. The tests then go from
 * valid text through round trips to the exact rule for what the decoder accepts, ignores or
 * refuses.
 */
#include "base/codec/Base64.h"
#include "tests/base/digest/ReferenceTools.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Goes by the string's length and not by a terminator, so zero bytes inside the text are kept.
std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::vector<unsigned char> Bytes(const Wm3::TArray<unsigned char>& array)
{
    return std::vector<unsigned char>(array.GetArray(), array.GetArray() + array.GetQuantity());
}

Wm3::TArray<unsigned char> Array(const std::vector<unsigned char>& bytes)
{
    Wm3::TArray<unsigned char> array;
    for (unsigned char byte : bytes)
        array.Append(byte);
    return array;
}

std::string Encode(const std::vector<unsigned char>& bytes)
{
    return std::string(Wm3::BinToBase64(bytes.data(), static_cast<int>(bytes.size())));
}

// Passes the text on as a C string, so it ends at the first zero character. This overload returns
// only the bytes, and refused text shows up as an empty result.
std::vector<unsigned char> Decode(const std::string& text)
{
    return Bytes(Wm3::Base64ToBin(Wm3::String(text.c_str())));
}

}  // namespace

// Lengths 0 to 6 bring up each remainder modulo 3 at least twice, and with it no, one and two
// padding characters. The last two checks fix that a null pointer or a negative length encodes to
// empty text.
TEST(Base64, EncodesTheStandardsVectorsWithPadding)
{
    struct Case { const char* bytes; const char* text; };
    const Case cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(std::string(Wm3::BinToBase64(Array(Bytes(c.bytes)))), c.text);
        EXPECT_EQ(Decode(c.text), Bytes(c.bytes)) << c.text;
    }
    EXPECT_EQ(std::string(Wm3::BinToBase64(nullptr, 3)), "");
    EXPECT_EQ(std::string(Wm3::BinToBase64("abc", -1)), "");
}

TEST(Base64, MatchesCoreutilsBothWays)
{
    ScratchDirectory directory;
    std::vector<std::vector<unsigned char>> inputs = ReferenceInputs();
    // Adds very short inputs, where the incomplete last group makes up much or all of the text.
    // The seeds 101 to 105 differ for each size and keep the data the same from run to run.
    for (std::size_t size : {1, 2, 3, 4, 5})
        inputs.push_back(PseudoRandomBytes(size, 100 + static_cast<std::uint32_t>(size)));
    for (const std::vector<unsigned char>& bytes : inputs)
    {
        const std::string path = directory.Write("input.bin", bytes);
        // With -w0 the command writes no line breaks, so its output can be compared directly with
        // the encoder's.
        const std::string reference = CommandOutput("base64 -w0 '" + path + "'");
        EXPECT_EQ(Encode(bytes), reference) << bytes.size() << " bytes";
        EXPECT_EQ(Decode(reference), bytes) << bytes.size() << " bytes";
        // Coreutils' default output has a line feed every 76 characters.
        EXPECT_EQ(Decode(CommandOutput("base64 '" + path + "'")), bytes) << bytes.size() << " bytes";
    }
}

TEST(Base64, EveryLengthRoundTrips)
{
    // Covers every position of the last group behind the 12-byte fast path.
    for (int length = 0; length <= 100; ++length)
    {
        const std::vector<unsigned char> bytes = PseudoRandomBytes(static_cast<std::size_t>(length), 3);
        const std::string text = Encode(bytes);
        // Each started group of 3 bytes takes 4 characters: 4 bytes give 4 * (6 / 3) = 8, and 0
        // bytes give 0.
        EXPECT_EQ(text.size(), static_cast<std::size_t>(4 * ((length + 2) / 3)));
        EXPECT_EQ(Decode(text), bytes) << length << " bytes";
    }
}

// Pairs each text with whether it is valid and the bytes it must give. In Zh== the second
// character has the value 33, binary 100001; only its top two bits complete the byte f, and the
// other four are dropped.
TEST(Base64ToBin, FollowsTheDecodingRule)
{
    // The text is a std::string so that one case can hold a zero character in the middle.
    struct Case { std::string text; bool bValid; std::string bytes; };
    const std::vector<Case> cases = {
        // Plain and padded groups.
        {"", true, ""},
        {"Zm9vYmFy", true, "foobar"},
        {"Zm9vYg==", true, "foob"},
        {"Zm9vYmE=", true, "fooba"},
        // Missing padding.
        {"Zm9vYg", true, "foob"},
        {"Zm9vYmE", true, "fooba"},
        // Line breaks, blanks and tabs anywhere, also after the padding.
        {"Zm9v\r\nYmFy\r\n", true, "foobar"},
        {" Z m\t9v Yg = = \n", true, "foob"},
        {"\r\n \t", true, ""},
        // The unused low bits of the last character are ignored.
        {"Zh==", true, "f"},
        {"Zm9=", true, "fo"},
        // Padding that does not complete its group.
        {"Zg=", false, ""},
        {"Zg===", false, ""},
        {"Zm9v=", false, ""},
        {"Z===", false, ""},
        {"=", false, ""},
        // Anything after the padding but blanks and line breaks.
        {"Zg==Zg==", false, ""},
        {"Zm8=x", false, ""},
        // A last group of one character carries no whole byte.
        {"Z", false, ""},
        {"Zm9vY", false, ""},
        // Characters outside the alphabet, wherever they stand.
        {"Zm9v!mFy", false, ""},
        {"Zm9vYmF-", false, ""},
        {"Zm9vYmF_", false, ""},
        {"Zm9vYmFy.", false, ""},
        {"Zm9v\xC3\xA4", false, ""},
        {std::string("Zm9v\0YmFy", 9), false, ""},
        {"Zm9v\v", false, ""},
    };
    for (const Case& c : cases)
    {
        Wm3::TArray<unsigned char> bytes;
        // The array starts with a leftover byte, which shows that the decoder replaces the old
        // content and also empties the array when it refuses the text.
        bytes.Append('x');
        EXPECT_EQ(Wm3::Base64ToBin(bytes, c.text.data(), static_cast<int>(c.text.size())), c.bValid)
            << c.text;
        EXPECT_EQ(Bytes(bytes), Bytes(c.bytes)) << c.text;
        // Decode stops at a zero character and would see only the valid text before it, so that
        // case is checked by the explicit length alone.
        if (c.text.find('\0') == std::string::npos)
        {
            EXPECT_EQ(Decode(c.text), Bytes(c.bytes)) << c.text;
        }
    }
}

// The exclamation marks are outside the alphabet, so reading past the 8 given characters would
// make the call fail. With 6 characters the unpadded rest Ym still yields one byte, giving foob. A
// null pointer counts as empty input: the call succeeds and clears the earlier result.
TEST(Base64ToBin, ReadsNoFurtherThanTheGivenLength)
{
    const char text[] = "Zm9vYmFy!!!!";
    Wm3::TArray<unsigned char> bytes;
    EXPECT_TRUE(Wm3::Base64ToBin(bytes, text, 8));
    EXPECT_EQ(Bytes(bytes), Bytes("foobar"));
    EXPECT_TRUE(Wm3::Base64ToBin(bytes, text, 6));
    EXPECT_EQ(Bytes(bytes), Bytes("foob"));
    EXPECT_TRUE(Wm3::Base64ToBin(bytes, nullptr, 8));
    EXPECT_EQ(bytes.GetQuantity(), 0);
}
