/*
 * Sets up the wrapped EvpHasher with OpenSSL's SHA-256 algorithm.
 */
#include "base/digest/SHA256Hasher.h"

#include <openssl/evp.h>

namespace Wm3 {

SHA256Hasher::SHA256Hasher() : m_kHasher(EVP_sha256())
{
}

}  // namespace Wm3
