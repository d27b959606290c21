/*
 * Compares the one-call MD5 function with published digests and with the output of the md5sum
 * tool. Inputs for the tool are written to a scratch directory, hashed there by the command and in
 * memory by the function, and the hex digits are compared. Null and non-positive lengths are
 * covered for the raw function and null for the four-byte hex helper.
 */
#include "base/codec/Hex.h"
#include "base/digest/MD5.h"
#include "base/digest/MD5Hasher.h"
#include "tests/base/digest/ReferenceTools.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Returns the 16-byte digest as 32 hex digits in a std::string, so that a comparison looks at the
// text and not at pointers.
std::string MD5Hex(const void* data, int length)
{
    unsigned char digest[16];
    Wm3::MD5(digest, data, length);
    return std::string(Wm3::BinToHex(digest, 16));
}

}  // namespace

TEST(MD5, MatchesTheStandardsTestSuite)
{
    struct Case { const char* text; const char* digest; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MD5Hex(c.text, static_cast<int>(std::strlen(c.text))), c.digest) << c.text;
}

TEST(MD5, MatchesMd5sumAroundBlockBoundariesAndOnMegabytes)
{
    ScratchDirectory directory;
    for (const std::vector<unsigned char>& bytes : ReferenceInputs())
    {
        const std::string path = directory.Write("input.bin", bytes);
        // md5sum prints the digits first and the file name after them, so the first 32 characters
        // are the digest. The quotes keep a path with spaces in one piece for the shell.
        const std::string reference = CommandOutput("md5sum '" + path + "'").substr(0, 32);
        EXPECT_EQ(MD5Hex(bytes.data(), static_cast<int>(bytes.size())), reference)
            << bytes.size() << " bytes";
    }
}

TEST(MD5, NullDataOrNonPositiveLengthHashesNoBytes)
{
    // Same digest as the empty text in the table above: such arguments count as a message of no
    // bytes, not as an error.
    const char* empty = "d41d8cd98f00b204e9800998ecf8427e";
    EXPECT_EQ(MD5Hex(nullptr, 16), empty);
    EXPECT_EQ(MD5Hex("abc", 0), empty);
    EXPECT_EQ(MD5Hex("abc", -3), empty);
}

TEST(MD5ToHex, HashesFourBytesAndNullGivesZeroDigits)
{
    ScratchDirectory directory;
    // The four bytes are those of 0x12345678 in little-endian order; they are hashed as they lie
    // in memory.
    const std::vector<unsigned char> value = {0x78, 0x56, 0x34, 0x12};
    const std::string path = directory.Write("value.bin", value);
    EXPECT_EQ(std::string(MD5ToHex(value.data())),
              CommandOutput("md5sum '" + path + "'").substr(0, 32));
    // Null is not treated as an empty message here: the result is 32 zero digits, which is not the
    // digest of no bytes.
    EXPECT_EQ(std::string(MD5ToHex(nullptr)), std::string(32, '0'));
}
