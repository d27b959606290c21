#pragma once

#include <cstdint>

namespace Wm3 {

// Multiply-with-carry generator over five 32-bit history words (held in
// 64-bit words whose upper halves stay zero). Its draws are part of the
// replay contract of recorded rides and of the scrambled file format: the
// seeding, the recurrence and the floating form below must not change.
class Random
{
public:
    // Seeds the history from seed and discards the first 19 draws.
    explicit Random(unsigned int seed);

    // The next 32-bit draw. Inline: the scrambler draws once per 4 bytes.
    unsigned int Next()
    {
        // sum = 2111111111 x3 + 1492 x2 + 1776 x1 + 5115 x0 + x4, which cannot
        // overflow 64 bits. The older words' terms are grouped apart: they do
        // not wait for the previous draw, which shortens the scrambler's loop.
        const std::uint64_t older =
            2111111111ull * m_aulX[3] + 1492ull * m_aulX[2] + 1776ull * m_aulX[1];
        const std::uint64_t sum = older + (5115ull * m_aulX[0] + m_aulX[4]);
        m_aulX[3] = m_aulX[2];
        m_aulX[2] = m_aulX[1];
        m_aulX[1] = m_aulX[0];
        m_aulX[4] = sum >> 32;
        m_aulX[0] = sum & 0xFFFFFFFFu;
        return static_cast<unsigned int>(m_aulX[0]);
    }

    // The next draw mapped into [0, 1) as draw x 2^-32 (exact in double).
    double GetDouble();

protected:
    // Seeds the history from seed and discards the given number of draws.
    Random(unsigned int seed, int discardedDraws);

    // History word i (0 to 4; 0 for any other i): x0 is the latest draw, x4
    // the carry.
    unsigned int GetHistoryWord(int i) const;

private:
    std::uint64_t m_aulX[5];
};

}  // namespace Wm3
