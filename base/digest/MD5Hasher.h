#pragma once

#include "base/digest/EvpHasher.h"

#include <cstddef>

namespace Wm3 {

// Incremental MD5 (RFC 1321): feed a message in pieces of any size with
// Update, then take its 16-byte digest with Final.
class MD5Hasher
{
public:
    static constexpr int DigestSize = 16;

    MD5Hasher();

    // Starts a new message.
    void Reset() { m_kHasher.Reset(); }

    // Adds `length` bytes; a null pointer adds nothing.
    void Update(const void* data, std::size_t length) { m_kHasher.Update(data, length); }

    // Writes the digest of everything fed since the last reset and starts a
    // new message.
    void Final(unsigned char digest[DigestSize]) { m_kHasher.Final(digest); }

private:
    EvpHasher m_kHasher;
};

}  // namespace Wm3
