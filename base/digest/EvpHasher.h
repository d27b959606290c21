#pragma once

#include <cstddef>

struct evp_md_ctx_st;
struct evp_md_st;

namespace Wm3 {

// An incremental digest computed by libcrypto, which picks the fastest code
// the processor offers (SHA extensions, AVX2). MD5Hasher and SHA256Hasher are
// this class fixed to one algorithm.
class EvpHasher
{
public:
    explicit EvpHasher(const evp_md_st* algorithm);
    ~EvpHasher();
    EvpHasher(const EvpHasher&) = delete;
    EvpHasher& operator=(const EvpHasher&) = delete;

    // Starts a new message.
    void Reset();

    // Adds `length` bytes; a null pointer adds nothing.
    void Update(const void* data, std::size_t length);

    // Writes the digest of everything fed since the last reset (as many bytes
    // as the algorithm's digest has) and starts a new message.
    void Final(unsigned char* digest);

private:
    const evp_md_st* m_pkAlgorithm;
    evp_md_ctx_st* m_pkContext;
};

}  // namespace Wm3
