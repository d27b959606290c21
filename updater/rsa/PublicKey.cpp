/*
 * Decodes the key text into two process-wide numbers and uses them to turn cipher blocks into
 * text. LoadPublicKey runs base64 decoding, field splitting and number reading in turn, and has to
 * succeed before RsaDecrypt gives anything. A new load replaces the numbers for the whole process.
 */
#include "updater/rsa/PublicKey.h"

#include "updater/rsa/BigNumber.h"

#include <cstdint>
#include <cstring>
#include <openssl/bn.h>

namespace {

BigNumber s_kExponent;
BigNumber s_kModulus;

constexpr std::size_t MaximumExponentBytes = 4;
constexpr std::size_t MaximumModulusBytes = RsaBlockSize;

// Gives -1 outside the alphabet, for '=' too, so the caller has to take padding off first.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Base64 in groups of four: a group with "=" at its end gives 2 bytes, with
// "==" 1; a group holding any other character outside the alphabet gives
// none; a last incomplete group is dropped.
std::vector<unsigned char> DecodeKeyText(const char* text)
{
    std::vector<unsigned char> bytes;
    const std::size_t length = std::strlen(text);
    for (std::size_t group = 0; group + 4 <= length; group += 4)
    {
        const char* g = text + group;
        // Padded places keep the value 0 and their bytes are left out at the end: "QUI=" gives 16,
        // 20 and 8, so bits is 0x414200 and only the bytes 41 42 are added.
        const int padding = g[3] == '=' ? (g[2] == '=' ? 2 : 1) : 0;
        int values[4] = {};
        bool bValid = true;
        for (int i = 0; i < 4 - padding; ++i)
            bValid = bValid && (values[i] = Base64Value(g[i])) >= 0;
        if (!bValid)
            continue;
        const std::uint32_t bits = static_cast<std::uint32_t>(values[0]) << 18 |
                                   static_cast<std::uint32_t>(values[1]) << 12 |
                                   static_cast<std::uint32_t>(values[2]) << 6 | static_cast<std::uint32_t>(values[3]);
        const unsigned char three[3] = {static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 8),
                                        static_cast<unsigned char>(bits)};
        bytes.insert(bytes.end(), three, three + 3 - padding);
    }
    return bytes;
}

// Reads one length-prefixed field at position; false when it runs past the
// bytes or its length's top bit is set.
bool ReadField(const std::vector<unsigned char>& bytes, std::size_t& position, const unsigned char*& field,
               std::size_t& fieldLength)
{
    // Lengths are compared with the bytes left instead of being added to position, so that a large
    // one cannot overflow. position never passes the end, which keeps the subtraction from
    // wrapping, and a failed read does not move it.
    if (bytes.size() - position < 4)
        return false;
    const unsigned char* p = bytes.data() + position;
    const std::uint32_t length = static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
                                 static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
    if ((length & 0x80000000u) || bytes.size() - position - 4 < length)
        return false;
    // The field points into bytes, which therefore has to outlive it.
    field = p + 4;
    fieldLength = length;
    position += 4 + length;
    return true;
}

// The big-endian number of a field; false when it is zero or has more than
// maximumBytes significant bytes.
bool ReadNumber(const unsigned char* field, std::size_t length, std::size_t maximumBytes, BigNumber& number)
{
    // A 1024-bit modulus arrives as 129 bytes with a leading zero; without this loop it would
    // exceed the limit of 128.
    while (length > 0 && *field == 0)
    {
        ++field;
        --length;
    }
    if (length == 0 || length > maximumBytes)
        return false;
    number.Reset(BN_bin2bn(field, static_cast<int>(length), nullptr));
    return number.Get() != nullptr;
}

}  // namespace

int LoadPublicKey(const char* keyText)
{
    // The old key goes first, so that a failed load cannot leave it in use.
    s_kExponent.Reset();
    s_kModulus.Reset();
    const std::vector<unsigned char> bytes = DecodeKeyText(keyText ? keyText : "");
    std::size_t position = 0;
    const unsigned char* field = nullptr;
    std::size_t length = 0;
    if (!ReadField(bytes, position, field, length))
        return 1;
    BigNumber exponent;
    if (!ReadField(bytes, position, field, length) || !ReadNumber(field, length, MaximumExponentBytes, exponent))
        return 2;
    // Stored before the modulus is read: after a return of 3 the exponent is set alone, and
    // IsPublicKeyLoaded still gives false.
    s_kExponent = std::move(exponent);
    BigNumber modulus;
    if (!ReadField(bytes, position, field, length) || !ReadNumber(field, length, MaximumModulusBytes, modulus))
        return 3;
    s_kModulus = std::move(modulus);
    return 0;
}

bool IsPublicKeyLoaded()
{
    return s_kExponent.Get() && s_kModulus.Get();
}

bool RsaDecrypt(const unsigned char* data, std::size_t length, std::vector<char>& plain)
{
    plain.clear();
    if (!data || length == 0 || !IsPublicKeyLoaded())
        return false;
    const std::size_t blocks = (length + RsaBlockSize - 1) / RsaBlockSize;
    // Results are 128 bytes long but lie 127 apart, so each overwrites the top byte of the one
    // before. 300 cipher bytes make 3 blocks at 0, 127 and 254; the last ends before index 382,
    // where the NUL stands as byte 383.
    plain.assign(blocks * (RsaBlockSize - 1) + 2, 0);
    unsigned char block[RsaBlockSize];
    for (std::size_t i = 0; i < blocks; ++i)
    {
        const std::size_t offset = i * RsaBlockSize;
        const std::size_t piece = std::min(RsaBlockSize, length - offset);
        // Removes the previous block's bytes, which would otherwise remain behind a shorter last
        // piece.
        std::memset(block, 0, sizeof(block));
        std::memcpy(block, data + offset, piece);
        unsigned char* output = reinterpret_cast<unsigned char*>(plain.data()) + i * (RsaBlockSize - 1);
        if (!RawRsa(block, s_kExponent, s_kModulus, output))
        {
            plain.clear();
            return false;
        }
    }
    return true;
}
