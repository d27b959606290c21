/*
 * Sets up the wrapped EvpHasher with OpenSSL's MD5 algorithm.
 */
#include "base/digest/MD5Hasher.h"

#include <openssl/evp.h>

namespace Wm3 {

MD5Hasher::MD5Hasher() : m_kHasher(EVP_md5())
{
}

}  // namespace Wm3
