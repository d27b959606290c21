#include "base/digest/EvpHasher.h"

#include <cstdlib>
#include <openssl/evp.h>

namespace Wm3 {

EvpHasher::EvpHasher(const evp_md_st* algorithm) : m_pkAlgorithm(algorithm), m_pkContext(EVP_MD_CTX_new())
{
    // Without a context or with a refused algorithm no digest could be right;
    // both only happen when memory or the library itself is gone.
    if (!m_pkContext)
        std::abort();
    Reset();
}

EvpHasher::~EvpHasher()
{
    EVP_MD_CTX_free(m_pkContext);
}

void EvpHasher::Reset()
{
    if (EVP_DigestInit_ex(m_pkContext, m_pkAlgorithm, nullptr) != 1)
        std::abort();
}

void EvpHasher::Update(const void* data, std::size_t length)
{
    if (data && length > 0)
        EVP_DigestUpdate(m_pkContext, data, length);
}

void EvpHasher::Final(unsigned char* digest)
{
    EVP_DigestFinal_ex(m_pkContext, digest, nullptr);
    Reset();
}

}  // namespace Wm3
