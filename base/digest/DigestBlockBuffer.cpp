/*
 * Cuts a message of arbitrary pieces into 64-byte blocks for a caller's compression function.
 * Update completes a partly filled block first, compresses whole blocks in place and stores the
 * remainder; Finish adds the padding and resets. The digest state belongs to the caller, who must
 * pass the same one throughout a message.
 */
#include "base/digest/DigestBlockBuffer.h"

#include <algorithm>
#include <cstring>

namespace Wm3 {

DigestBlockBuffer::DigestBlockBuffer() : m_aucBlock{}, m_uiBuffered(0), m_uiMessageLength(0) {}

void DigestBlockBuffer::Reset()
{
    m_uiBuffered = 0;
    m_uiMessageLength = 0;
}

void DigestBlockBuffer::Update(std::uint32_t* state, CompressFunction compress, const void* data,
                               std::size_t length)
{
    if (!data || length == 0)
        return;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    m_uiMessageLength += length;

    if (m_uiBuffered > 0)
    {
        const std::size_t taken = std::min(length, BlockSize - m_uiBuffered);
        std::memcpy(m_aucBlock + m_uiBuffered, bytes, taken);
        m_uiBuffered += taken;
        bytes += taken;
        length -= taken;
        if (m_uiBuffered < BlockSize)
            return;
        compress(state, m_aucBlock, 1);
        m_uiBuffered = 0;
    }

    const std::size_t wholeBlocks = length / BlockSize;
    if (wholeBlocks > 0)
    {
        compress(state, bytes, wholeBlocks);
        bytes += wholeBlocks * BlockSize;
        length -= wholeBlocks * BlockSize;
    }

    // Fewer than 64 bytes remain, so between calls the block is never full and Finish has room for
    // 0x80.
    std::memcpy(m_aucBlock, bytes, length);
    m_uiBuffered = length;
}

void DigestBlockBuffer::Finish(std::uint32_t* state, CompressFunction compress,
                               bool bBigEndianLength)
{
    const std::uint64_t bitLength = m_uiMessageLength * 8;
    m_aucBlock[m_uiBuffered++] = 0x80;
    // The length needs the last 8 bytes. With 55 bytes buffered, 0x80 makes 56 and one block is
    // enough; with 56 it makes 57, so a second block follows.
    if (m_uiBuffered > BlockSize - 8)
    {
        std::memset(m_aucBlock + m_uiBuffered, 0, BlockSize - m_uiBuffered);
        compress(state, m_aucBlock, 1);
        m_uiBuffered = 0;
    }
    std::memset(m_aucBlock + m_uiBuffered, 0, BlockSize - 8 - m_uiBuffered);
    for (int i = 0; i < 8; ++i)
    {
        // A 3-byte message has 24 bits: 0x18 lands in byte 63 when big-endian, in byte 56
        // otherwise.
        const int shift = bBigEndianLength ? 56 - 8 * i : 8 * i;
        m_aucBlock[BlockSize - 8 + i] = static_cast<unsigned char>(bitLength >> shift);
    }
    compress(state, m_aucBlock, 1);
    Reset();
}

}  // namespace Wm3
