#pragma once

#include "base/digest/EvpHasher.h"

#include <cstddef>

namespace Wm3 {

// Incremental SHA-256 (FIPS 180-2): feed a message in pieces of any size with
// Update, then take its 32-byte digest with Final.
class SHA256Hasher
{
public:
    static constexpr int DigestSize = 32;

    SHA256Hasher();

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
