#pragma once

#include <cstddef>
#include <cstdint>

namespace Wm3 {

// The message framing that MD5 and SHA-256 share: input is gathered into
// 64-byte blocks that go to the digest's compression function, and the end of
// the message is padded with 0x80, zeros and the message's bit length as a
// 64-bit number in the digest's byte order.
class DigestBlockBuffer
{
public:
    // Compresses `count` consecutive 64-byte blocks into `state`.
    using CompressFunction = void (*)(std::uint32_t* state, const unsigned char* blocks,
                                      std::size_t count);

    static constexpr std::size_t BlockSize = 64;

    DigestBlockBuffer();

    // Forgets all input.
    void Reset();

    // Feeds `length` bytes; whole blocks go to `compress` straight from `data`
    // without a copy.
    void Update(std::uint32_t* state, CompressFunction compress, const void* data,
                std::size_t length);

    // Pads the message and compresses the last block or two; afterwards the
    // buffer is empty and ready for the next message.
    void Finish(std::uint32_t* state, CompressFunction compress, bool bBigEndianLength);

private:
    unsigned char m_aucBlock[BlockSize];
    std::size_t m_uiBuffered;
    std::uint64_t m_uiMessageLength;
};

}  // namespace Wm3
