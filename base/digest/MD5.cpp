/*
 * One-shot MD5 on top of MD5Hasher, with a variant for exactly four bytes in hexadecimal.
 */
#include "base/digest/MD5.h"

#include "base/codec/Hex.h"
#include "base/digest/MD5Hasher.h"

namespace Wm3 {

void MD5(unsigned char digest[16], const void* data, int length)
{
    if (!digest)
        return;
    MD5Hasher hasher;
    // A negative length must not reach the cast, where -1 would become the largest size_t.
    if (length > 0)
        hasher.Update(data, static_cast<std::size_t>(length));
    hasher.Final(digest);
}

}  // namespace Wm3

Wm3::String MD5ToHex(const void* fourBytes)
{
    unsigned char digest[Wm3::MD5Hasher::DigestSize] = {};
    if (fourBytes)
        Wm3::MD5(digest, fourBytes, 4);
    return Wm3::BinToHex(digest, Wm3::MD5Hasher::DigestSize);
}
