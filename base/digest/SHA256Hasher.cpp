#include "base/digest/SHA256Hasher.h"

namespace Wm3 {

namespace {

const std::uint32_t RoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

inline std::uint32_t RotateRight(std::uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

inline std::uint32_t LoadBigEndian(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

inline std::uint32_t SmallSigma0(std::uint32_t x) { return RotateRight(x, 7) ^ RotateRight(x, 18) ^ (x >> 3); }
inline std::uint32_t SmallSigma1(std::uint32_t x) { return RotateRight(x, 17) ^ RotateRight(x, 19) ^ (x >> 10); }

// One round. The callers rotate the roles of the eight working variables
// instead of moving their values, so only d and h change here.
inline void Round(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t& d,
                  std::uint32_t e, std::uint32_t f, std::uint32_t g, std::uint32_t& h,
                  std::uint32_t constantPlusWord)
{
    const std::uint32_t sigma1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
    const std::uint32_t choose = g ^ (e & (f ^ g));
    const std::uint32_t t1 = h + sigma1 + choose + constantPlusWord;
    const std::uint32_t sigma0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
    const std::uint32_t majority = (a & b) | (c & (a | b));
    d += t1;
    h = t1 + sigma0 + majority;
}

void CompressSHA256(std::uint32_t* state, const unsigned char* blocks, std::size_t count)
{
    std::uint32_t w[64];
    for (; count > 0; --count, blocks += DigestBlockBuffer::BlockSize)
    {
        for (int i = 0; i < 16; ++i)
            w[i] = LoadBigEndian(blocks + 4 * i);
        for (int i = 16; i < 64; ++i)
            w[i] = SmallSigma1(w[i - 2]) + w[i - 7] + SmallSigma0(w[i - 15]) + w[i - 16];

        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
        for (int i = 0; i < 64; i += 8)
        {
            Round(a, b, c, d, e, f, g, h, RoundConstants[i] + w[i]);
            Round(h, a, b, c, d, e, f, g, RoundConstants[i + 1] + w[i + 1]);
            Round(g, h, a, b, c, d, e, f, RoundConstants[i + 2] + w[i + 2]);
            Round(f, g, h, a, b, c, d, e, RoundConstants[i + 3] + w[i + 3]);
            Round(e, f, g, h, a, b, c, d, RoundConstants[i + 4] + w[i + 4]);
            Round(d, e, f, g, h, a, b, c, RoundConstants[i + 5] + w[i + 5]);
            Round(c, d, e, f, g, h, a, b, RoundConstants[i + 6] + w[i + 6]);
            Round(b, c, d, e, f, g, h, a, RoundConstants[i + 7] + w[i + 7]);
        }

        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
}

}  // namespace

SHA256Hasher::SHA256Hasher() : m_auiState{}
{
    Reset();
}

void SHA256Hasher::Reset()
{
    static const std::uint32_t initial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    for (int i = 0; i < 8; ++i)
        m_auiState[i] = initial[i];
    m_kBuffer.Reset();
}

void SHA256Hasher::Update(const void* data, std::size_t length)
{
    m_kBuffer.Update(m_auiState, CompressSHA256, data, length);
}

void SHA256Hasher::Final(unsigned char digest[DigestSize])
{
    m_kBuffer.Finish(m_auiState, CompressSHA256, true);
    for (int i = 0; i < DigestSize; ++i)
        digest[i] = static_cast<unsigned char>(m_auiState[i / 4] >> (24 - 8 * (i % 4)));
    Reset();
}

}  // namespace Wm3
