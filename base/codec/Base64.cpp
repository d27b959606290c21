#include "base/codec/Base64.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace Wm3 {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two characters of every 12-bit value: a group of three bytes is two
// lookups.
constexpr std::array<std::array<char, 2>, 4096> MakeCharacterPairs()
{
    std::array<std::array<char, 2>, 4096> pairs{};
    for (int i = 0; i < 4096; ++i)
        pairs[i] = {Alphabet[i >> 6], Alphabet[i & 63]};
    return pairs;
}

constexpr std::array<std::array<char, 2>, 4096> CharacterPairs = MakeCharacterPairs();

// Character classes for decoding: 0 to 63 are alphabet values.
constexpr unsigned char Skipped = 64;
constexpr unsigned char Padding = 65;
constexpr unsigned char Invalid = 66;

constexpr std::array<unsigned char, 256> MakeCharacterClasses()
{
    std::array<unsigned char, 256> classes{};
    for (unsigned char& c : classes)
        c = Invalid;
    for (unsigned char i = 0; i < 64; ++i)
        classes[static_cast<unsigned char>(Alphabet[i])] = i;
    classes['\r'] = Skipped;
    classes['\n'] = Skipped;
    classes[' '] = Skipped;
    classes['\t'] = Skipped;
    classes['='] = Padding;
    return classes;
}

constexpr std::array<unsigned char, 256> CharacterClasses = MakeCharacterClasses();

// For the fast path: each character's 6 bits already shifted to their place
// in a group of four, and bit 24 set for everything outside the alphabet, so
// one OR of four lookups both decodes a group and tells whether it is plain.
constexpr std::uint32_t NotPlain = 1u << 24;

constexpr std::array<std::uint32_t, 256> MakeShiftedValues(int shift)
{
    std::array<std::uint32_t, 256> values{};
    for (int c = 0; c < 256; ++c)
    {
        const unsigned char value = CharacterClasses[c];
        values[c] = value < 64 ? static_cast<std::uint32_t>(value) << shift : NotPlain;
    }
    return values;
}

constexpr std::array<std::uint32_t, 256> ShiftedValues0 = MakeShiftedValues(18);
constexpr std::array<std::uint32_t, 256> ShiftedValues1 = MakeShiftedValues(12);
constexpr std::array<std::uint32_t, 256> ShiftedValues2 = MakeShiftedValues(6);
constexpr std::array<std::uint32_t, 256> ShiftedValues3 = MakeShiftedValues(0);

inline std::uint64_t LoadBigEndian64(const unsigned char* p)
{
    return static_cast<std::uint64_t>(p[0]) << 56 | static_cast<std::uint64_t>(p[1]) << 48 |
           static_cast<std::uint64_t>(p[2]) << 40 | static_cast<std::uint64_t>(p[3]) << 32 |
           static_cast<std::uint64_t>(p[4]) << 24 | static_cast<std::uint64_t>(p[5]) << 16 |
           static_cast<std::uint64_t>(p[6]) << 8 | static_cast<std::uint64_t>(p[7]);
}

// The four characters of a 24-bit group.
inline void EncodeGroup(char* out, std::uint32_t group)
{
    std::memcpy(out, CharacterPairs[group >> 12].data(), 2);
    std::memcpy(out + 2, CharacterPairs[group & 0xFFF].data(), 2);
}

inline void StoreThreeBytes(unsigned char* out, std::uint32_t group)
{
    out[0] = static_cast<unsigned char>(group >> 16);
    out[1] = static_cast<unsigned char>(group >> 8);
    out[2] = static_cast<unsigned char>(group);
}

// Decodes into `out`, which has room for 3 bytes per 4 characters, rounded
// up; returns the number of bytes written, or -1 for an invalid text.
int Decode(const unsigned char* text, int length, unsigned char* out)
{
    unsigned char* const start = out;
    std::uint32_t group = 0;
    int groupCharacters = 0;
    int i = 0;
    while (i < length)
    {
        if (groupCharacters == 0 && length - i >= 4)
        {
            const std::uint32_t plain = ShiftedValues0[text[i]] | ShiftedValues1[text[i + 1]] |
                                        ShiftedValues2[text[i + 2]] | ShiftedValues3[text[i + 3]];
            if ((plain & NotPlain) == 0)
            {
                StoreThreeBytes(out, plain);
                out += 3;
                i += 4;
                continue;
            }
        }

        const unsigned char value = CharacterClasses[text[i++]];
        if (value < 64)
        {
            group = group << 6 | value;
            if (++groupCharacters == 4)
            {
                StoreThreeBytes(out, group);
                out += 3;
                group = 0;
                groupCharacters = 0;
            }
        }
        else if (value == Padding)
        {
            // The padding must complete the group, and only skipped
            // characters may follow it.
            if (groupCharacters < 2)
                return -1;
            int padding = 1;
            for (; i < length; ++i)
            {
                const unsigned char next = CharacterClasses[text[i]];
                if (next == Padding)
                    ++padding;
                else if (next != Skipped)
                    return -1;
            }
            if (groupCharacters + padding != 4)
                return -1;
            break;
        }
        else if (value == Invalid)
        {
            return -1;
        }
    }

    switch (groupCharacters)
    {
    case 1:
        return -1;
    case 2:
        *out++ = static_cast<unsigned char>(group >> 4);
        break;
    case 3:
        *out++ = static_cast<unsigned char>(group >> 10);
        *out++ = static_cast<unsigned char>(group >> 2);
        break;
    default:
        break;
    }
    return static_cast<int>(out - start);
}

}  // namespace

String BinToBase64(const void* data, int length)
{
    if (!data || length <= 0)
        return String();
    const long long textLength = 4LL * ((static_cast<long long>(length) + 2) / 3);
    if (textLength > INT_MAX - 1)
        return String();

    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    std::unique_ptr<char[]> text(new char[static_cast<std::size_t>(textLength) + 1]);
    char* out = text.get();
    const int wholeGroups = length / 3;
    int g = 0;
    // Four groups (12 bytes) at a time from two overlapping 8-byte reads
    // inside the 12 bytes.
    for (; g + 4 <= wholeGroups; g += 4, bytes += 12, out += 16)
    {
        const std::uint64_t first = LoadBigEndian64(bytes);
        const std::uint64_t second = LoadBigEndian64(bytes + 4);
        EncodeGroup(out, static_cast<std::uint32_t>(first >> 40));
        EncodeGroup(out + 4, static_cast<std::uint32_t>(first >> 16) & 0xFFFFFF);
        EncodeGroup(out + 8, static_cast<std::uint32_t>(second >> 24) & 0xFFFFFF);
        EncodeGroup(out + 12, static_cast<std::uint32_t>(second) & 0xFFFFFF);
    }
    for (; g < wholeGroups; ++g, bytes += 3, out += 4)
    {
        EncodeGroup(out, static_cast<std::uint32_t>(bytes[0]) << 16 |
                             static_cast<std::uint32_t>(bytes[1]) << 8 | bytes[2]);
    }

    const int rest = length - 3 * wholeGroups;
    if (rest > 0)
    {
        const std::uint32_t group = static_cast<std::uint32_t>(bytes[0]) << 16 |
                                    (rest == 2 ? static_cast<std::uint32_t>(bytes[1]) << 8 : 0);
        out[0] = Alphabet[group >> 18];
        out[1] = Alphabet[(group >> 12) & 63];
        out[2] = rest == 2 ? Alphabet[(group >> 6) & 63] : '=';
        out[3] = '=';
    }
    return String::TakeOver(std::move(text), static_cast<int>(textLength));
}

String BinToBase64(const TArray<unsigned char>& bytes)
{
    return BinToBase64(bytes.GetArray(), bytes.GetQuantity());
}

bool Base64ToBin(TArray<unsigned char>& bytes, const char* text, int length)
{
    bytes = TArray<unsigned char>();
    if (!text || length <= 0)
        return true;

    const int capacity = static_cast<int>((static_cast<long long>(length) + 3) / 4 * 3);
    bytes.SetMaxQuantity(capacity, false);
    const int decoded =
        Decode(reinterpret_cast<const unsigned char*>(text), length, bytes.GetArray());
    if (decoded < 0)
    {
        bytes = TArray<unsigned char>();
        return false;
    }
    if (decoded == 0)
    {
        bytes = TArray<unsigned char>();
        return true;
    }
    // The bytes are in place; setting the last one again makes the quantity
    // count them. Text with skipped characters leaves more than the two
    // bytes of padding unused, so the block is cut to fit.
    bytes.SetElement(decoded - 1, bytes.GetArray()[decoded - 1]);
    if (capacity - decoded > 2)
        bytes.SetMaxQuantity(decoded, true);
    return true;
}

TArray<unsigned char> Base64ToBin(const String& text)
{
    TArray<unsigned char> bytes;
    Base64ToBin(bytes, text, text.GetLength());
    return bytes;
}

}  // namespace Wm3
