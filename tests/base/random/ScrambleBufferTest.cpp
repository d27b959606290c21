/*
 * Pins the scrambling of a buffer under a text key to fixed bytes and checks its limits. The key's
 * hash seeds a Random, whose 32-bit draws are spent on the buffer four bytes at a time, low byte
 * first. The tests compare against precomputed bytes, against draws taken directly from Random,
 * and against a second scrambling that must restore the input.
 */
#include "base/random/ScrambleBuffer.h"

#include "base/random/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> FirstBytes(int count)
{
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
    // The cast wraps at 256, so in the buffer of 1003 bytes index 256 holds 0 again.
    for (int i = 0; i < count; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    return bytes;
}

std::vector<unsigned char> FromHex(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace

TEST(ScrambleBuffer, MatchesTheFrozenBytesForEveryLengthAndKeySpelling)
{
    // The bytes 0, 1, 2, ... scrambled, computed apart from this code from
    // the key hash, the generator and the byte order of its draws.
    struct Case { const char* key; const char* scrambled13; };
    // Letter case and the direction of slashes do not affect the key, which is why the four
    // spellings of the track path share one result.
    const Case cases[] = {
        {"", "ea24e075616cd5bc9d773ae18e"},
        {"data\\tracks\\Track01.scene", "ce2797c52fb00aa5874e392f91"},
        {"data/tracks/track01.scene", "ce2797c52fb00aa5874e392f91"},
        {"DATA/TRACKS/TRACK01.SCENE", "ce2797c52fb00aa5874e392f91"},
        {"Data\\Tracks/TRACK01.scene", "ce2797c52fb00aa5874e392f91"},
        {"config.bin", "081413d5e615f6b724d23dc3a2"},
        // A byte above 127 counts as a negative value in the key hash.
        {"textures/\xE4" "rger.png", "25d3c9271afe5cdcd2d9a195f3"},
    };
    for (const Case& c : cases)
    {
        const std::vector<unsigned char> expected = FromHex(c.scrambled13);
        // 4 is one whole draw, 5 and 13 leave one byte for a further draw, and 1 uses only part of
        // the first. A shorter count must give a prefix of the 13 expected bytes.
        for (int count : {1, 4, 5, 13})
        {
            std::vector<unsigned char> bytes = FirstBytes(count);
            ScrambleBuffer(Wm3::String(c.key), bytes.data(), count);
            EXPECT_EQ(bytes, std::vector<unsigned char>(expected.begin(), expected.begin() + count))
                << c.key << " count " << count;
        }
    }
}

TEST(ScrambleBuffer, FiveBytesUseTwoDrawsAndTheSecondOnlyForTheFifthByte)
{
    // 0x74071A42 is the hash of "config.bin".
    Wm3::Random random(0x74071A42u);
    const std::uint32_t first = random.Next();
    const std::uint32_t second = random.Next();
    // Over zero bytes the result is the draws themselves. The sixth byte lies beyond the count of
    // 5 and has to stay 0.
    std::vector<unsigned char> bytes(6, 0);
    ScrambleBuffer(Wm3::String("config.bin"), bytes.data(), 5);
    const std::vector<unsigned char> expected = {
        static_cast<unsigned char>(first), static_cast<unsigned char>(first >> 8),
        static_cast<unsigned char>(first >> 16), static_cast<unsigned char>(first >> 24),
        static_cast<unsigned char>(second), 0};
    EXPECT_EQ(bytes, expected);
}

TEST(ScrambleBuffer, GivesTheSameBytesAtEveryAlignmentAndTouchesNothingBeyondCount)
{
    // 1003 is 250 draws of four bytes plus a tail of three, so whole words and a partial one are
    // both covered at each offset.
    const int count = 1003;
    std::vector<unsigned char> reference = FirstBytes(count);
    ScrambleBuffer(Wm3::String("sounds/engine.ogg"), reference.data(), count);
    for (int offset = 1; offset < 8; ++offset)
    {
        // Behind the data 16 - offset guard bytes remain, from 15 down to 9, and in front of it
        // there are offset of them.
        std::vector<unsigned char> block(static_cast<std::size_t>(count + 16), 0xA5);
        const std::vector<unsigned char> plain = FirstBytes(count);
        std::copy(plain.begin(), plain.end(), block.begin() + offset);
        ScrambleBuffer(Wm3::String("sounds/engine.ogg"), block.data() + offset, count);
        EXPECT_TRUE(std::equal(reference.begin(), reference.end(), block.begin() + offset))
            << "offset " << offset;
        for (int i = 0; i < offset; ++i)
            EXPECT_EQ(block[static_cast<std::size_t>(i)], 0xA5) << "offset " << offset;
        for (std::size_t i = static_cast<std::size_t>(offset + count); i < block.size(); ++i)
            EXPECT_EQ(block[i], 0xA5) << "offset " << offset;
    }
}

TEST(ScrambleBuffer, ScramblingTwiceRestoresTheBuffer)
{
    for (int count : {1, 3, 4, 7, 4096, 4099})
    {
        std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i * 37 + 11);
        const std::vector<unsigned char> original = bytes;
        ScrambleBuffer(Wm3::String("packets/0001.pak"), bytes.data(), count);
        // Without this check a function that changes nothing would pass the restore check below.
        EXPECT_NE(bytes, original) << count;
        // The other spelling of the key must undo the first pass, since both give the same hash.
        ScrambleBuffer(Wm3::String("PACKETS\\0001.PAK"), bytes.data(), count);
        EXPECT_EQ(bytes, original) << count;
    }
}

TEST(ScrambleBuffer, LeavesTheBufferAloneForNoBytesOrNoBuffer)
{
    std::vector<unsigned char> bytes = FirstBytes(8);
    ScrambleBuffer(Wm3::String("a"), bytes.data(), 0);
    ScrambleBuffer(Wm3::String("a"), bytes.data(), -4);
    EXPECT_EQ(bytes, FirstBytes(8));
    // There is nothing to compare here; the test only needs the call to return without touching
    // the null buffer.
    ScrambleBuffer(Wm3::String("a"), nullptr, 8);
}
