/*
 * Tests three ways to a SHA-256 digest: into the caller's array, into a block returned for a
 * buffer, and into a block returned for a file. Results are checked against published vectors and
 * the sha256sum tool, always as hex text. The returned blocks belong to the functions and are not
 * freed here; the tests also fix how the file variant reports failure and that its block is
 * separate from the buffer's.
 */
#include "base/codec/Hex.h"
#include "base/digest/SHA256.h"
#include "tests/base/digest/ReferenceTools.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Takes the route through a caller-owned 32-byte array, which becomes 64 hex digits.
std::string SHA256Hex(const void* data, int length)
{
    unsigned char digest[32];
    Wm3::SHA256(digest, data, length);
    return std::string(DigestToHex(digest));
}

// The 40-byte result block must hold the digest and then eight zeros.
std::string ResultBlockDigest(const unsigned char* block)
{
    // The digest fills bytes 0 to 31, so the zeros are expected at 32 to 39.
    const unsigned char zeros[8] = {};
    EXPECT_EQ(std::memcmp(block + 32, zeros, 8), 0);
    return std::string(DigestToHex(block));
}

// Digest of a message without bytes, shared by the tests for empty, null and non-positive input.
const char* const EmptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

}  // namespace

TEST(SHA256, MatchesTheStandardsVectors)
{
    // The text is a std::string because one case is built at run time, and its length comes from
    // size().
    struct Case { std::string text; const char* digest; };
    const Case cases[] = {
        {"", EmptyDigest},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases)
    {
        const int length = static_cast<int>(c.text.size());
        // The failure message is cut to 60 characters, so the case with a million letters does not
        // flood the output.
        EXPECT_EQ(SHA256Hex(c.text.data(), length), c.digest) << c.text.substr(0, 60);
        EXPECT_EQ(ResultBlockDigest(SHA256Buffer(c.text.data(), length)), c.digest);
    }
}

TEST(SHA256, BufferAndFileMatchSha256sumAroundBlockBoundariesAndOnMegabytes)
{
    ScratchDirectory directory;
    for (const std::vector<unsigned char>& bytes : ReferenceInputs())
    {
        const std::string path = directory.Write("input.bin", bytes);
        // The tool prints 64 digits before the file name. The same file is later read by
        // SHA256File, so all routes see identical bytes.
        const std::string reference = CommandOutput("sha256sum '" + path + "'").substr(0, 64);
        const int length = static_cast<int>(bytes.size());
        EXPECT_EQ(SHA256Hex(bytes.data(), length), reference) << length << " bytes";
        EXPECT_EQ(ResultBlockDigest(SHA256Buffer(bytes.data(), length)), reference);
        const unsigned char* fileDigest = SHA256File(path.c_str());
        // A fatal check, since the next line reads through the pointer.
        ASSERT_NE(fileDigest, nullptr);
        EXPECT_EQ(ResultBlockDigest(fileDigest), reference) << length << " bytes";
    }
}

TEST(SHA256, NullDataOrNonPositiveLengthHashesNoBytes)
{
    EXPECT_EQ(SHA256Hex(nullptr, 16), EmptyDigest);
    EXPECT_EQ(SHA256Hex("abc", 0), EmptyDigest);
    // A negative length behaves like 0 and still returns a filled block.
    EXPECT_EQ(ResultBlockDigest(SHA256Buffer("abc", -1)), EmptyDigest);
}

TEST(SHA256File, TellsUnopenableFilesFromFailedReads)
{
    ScratchDirectory directory;
    const std::string zeros(64, '0');
    // A file that cannot be opened gives null.
    EXPECT_EQ(SHA256File((directory.GetPath() + "/missing.bin").c_str()), nullptr);
    // A directory opens but fails on its first read: an all-zero block.
    const unsigned char* failedRead = SHA256File(directory.GetPath().c_str());
    // Non-null is what tells a failed read from a file that could not be opened; the zeros tell it
    // from a real digest.
    ASSERT_NE(failedRead, nullptr);
    EXPECT_EQ(ResultBlockDigest(failedRead), zeros);
    // A null path leaves the block all zero.
    const unsigned char* nullPath = SHA256File(nullptr);
    ASSERT_NE(nullPath, nullptr);
    EXPECT_EQ(ResultBlockDigest(nullPath), zeros);
}

TEST(SHA256File, KeepsItsResultBlockApartFromTheBuffersBlock)
{
    ScratchDirectory directory;
    const std::string path = directory.Write("empty.bin", std::string());
    const unsigned char* buffer = SHA256Buffer("abc", 3);
    // A text copy of the digest, taken before the file is hashed. The last check reads the block
    // again through the old pointer and would differ if SHA256File had written there.
    const std::string bufferDigest = ResultBlockDigest(buffer);
    const unsigned char* file = SHA256File(path.c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_NE(file, buffer);
    EXPECT_EQ(ResultBlockDigest(file), EmptyDigest);
    EXPECT_EQ(ResultBlockDigest(buffer), bufferDigest);
}

TEST(DigestToHex, NullGivesZero)
{
    // One digit, not 64 zeros, so callers cannot count on a fixed length for null.
    EXPECT_EQ(std::string(DigestToHex(nullptr)), "0");
}
