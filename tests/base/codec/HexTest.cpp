/*
 * Checks the hex encoder against fixed cases and against the output of the od command.
 */
#include "base/codec/Hex.h"
#include "tests/base/digest/ReferenceTools.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Small values such as 0x0F prove that the leading zero is kept. A null pointer or a negative
// length has to give empty text.
TEST(BinToHex, WritesTwoLowerCaseDigitsPerByteInOrder)
{
    struct Case { std::vector<unsigned char> bytes; const char* text; };
    const std::vector<Case> cases = {
        {{}, ""},
        {{0x00}, "00"},
        {{0x0F, 0xF0}, "0ff0"},
        {{0xAB, 0xCD, 0xEF, 0x12}, "abcdef12"},
    };
    for (const Case& c : cases)
    {
        Wm3::TArray<unsigned char> array;
        for (unsigned char byte : c.bytes)
            array.Append(byte);
        EXPECT_EQ(std::string(Wm3::BinToHex(array)), c.text);
    }
    EXPECT_EQ(std::string(Wm3::BinToHex(nullptr, 4)), "");
    EXPECT_EQ(std::string(Wm3::BinToHex("ab", -2)), "");
}

TEST(BinToHex, MatchesOdForEveryByteValue)
{
    std::vector<unsigned char> bytes(256);
    // Runs from 255 down to 0, so every byte value occurs once and the text has to start with ff
    // and end with 00.
    for (int i = 0; i < 256; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(255 - i);
    ScratchDirectory directory;
    const std::string path = directory.Write("bytes.bin", bytes);
    // The options drop the offset column and print single bytes in hex; the spaces and line breaks
    // left over are removed before comparing.
    std::string reference = CommandOutput("od -An -v -tx1 '" + path + "'");
    std::erase_if(reference, [](char c) { return c == ' ' || c == '\n'; });
    EXPECT_EQ(std::string(Wm3::BinToHex(bytes.data(), 256)), reference);
}
