/*
 * Encodes an image as an uncompressed DDS file in memory: the signature, the header and then the
 * pixels, row by row. The fields have no names in the file, so the order of the PutU32 calls is
 * the format and must not change.
 */
#include "tools/demo/DdsEncoding.h"

#include <cstdint>

namespace {

void PutU32(std::vector<unsigned char>& rkBytes, std::uint32_t uiValue)
{
    // Lowest byte first, whatever the machine's own order: 124 becomes 124, 0, 0, 0.
    for (int i = 0; i < 4; ++i)
        rkBytes.push_back(static_cast<unsigned char>(uiValue >> (8 * i)));
}

}  // namespace

std::vector<unsigned char> EncodeDds(const Image& rkImage)
{
    const std::uint32_t uiWidth = static_cast<std::uint32_t>(rkImage.m_iWidth);
    const std::uint32_t uiHeight = static_cast<std::uint32_t>(rkImage.m_iHeight);
    std::vector<unsigned char> kBytes = {'D', 'D', 'S', ' '};
    PutU32(kBytes, 124);
    // Caps, height, width, pitch and pixel format are given.
    PutU32(kBytes, 0x1u | 0x2u | 0x4u | 0x8u | 0x1000u);
    PutU32(kBytes, uiHeight);
    PutU32(kBytes, uiWidth);
    // Bytes per row at 4 bytes a pixel, without padding: a width of 256 gives 1024.
    PutU32(kBytes, 4 * uiWidth);
    PutU32(kBytes, 0);
    PutU32(kBytes, 0);
    for (int i = 0; i < 11; ++i)
        PutU32(kBytes, 0);
    // The pixel format: 32-bit RGB with alpha, stored blue, green, red,
    // alpha.
    PutU32(kBytes, 32);
    PutU32(kBytes, 0x40u | 0x1u);
    PutU32(kBytes, 0);
    PutU32(kBytes, 32);
    // Masks for red, green, blue and alpha; they must match the byte order written below.
    PutU32(kBytes, 0x00FF0000u);
    PutU32(kBytes, 0x0000FF00u);
    PutU32(kBytes, 0x000000FFu);
    PutU32(kBytes, 0xFF000000u);
    PutU32(kBytes, 0x1000u);
    for (int i = 0; i < 4; ++i)
        PutU32(kBytes, 0);
    for (int r = 0; r < rkImage.m_iHeight; ++r)
    {
        for (int c = 0; c < rkImage.m_iWidth; ++c)
        {
            const unsigned char* pucPixel = &rkImage.m_kBytes[static_cast<size_t>(4 * (r * rkImage.m_iWidth + c))];
            // Swaps red and blue, as the image stores red first.
            kBytes.insert(kBytes.end(), {pucPixel[2], pucPixel[1], pucPixel[0], pucPixel[3]});
        }
    }
    return kBytes;
}
