/*
 * Builds images, works out how many bytes a level takes, and makes two derived pictures: a checker
 * board and a cut-out of level 0. LevelBytes sizes the buffers of both, so their pixel layout and
 * their length agree. Each returns a new one-level RGBA8 image that shares no bytes with its
 * source.
 */
#include "platform/wm3/image/Image.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Wm3 {

const Rtti Image::TYPE("Wm3.Image", &Object::TYPE);

Image::Image(Format eFormat, int iWidth, int iHeight, std::vector<std::vector<std::uint8_t>> kLevels)
    : m_eFormat(eFormat), m_iWidth(iWidth), m_iHeight(iHeight), m_kLevels(std::move(kLevels))
{
}

const Rtti& Image::GetType() const
{
    return TYPE;
}

std::size_t Image::GetByteQuantity() const
{
    std::size_t uiBytes = 0;
    for (const std::vector<std::uint8_t>& rkLevel : m_kLevels)
        uiBytes += rkLevel.size();
    return uiBytes;
}

std::size_t Image::LevelBytes(Format eFormat, int iWidth, int iHeight)
{
    // Halving a long, thin image brings its short side to 0 before the long one, so a side counts
    // as at least 1.
    const std::size_t uiWidth = static_cast<std::size_t>(std::max(iWidth, 1));
    const std::size_t uiHeight = static_cast<std::size_t>(std::max(iHeight, 1));
    if (eFormat == RGBA8)
        return 4 * uiWidth * uiHeight;
    // Rounds up to whole blocks: 5x5 in DXT1 is 2 * 2 blocks, 32 bytes, and 1x1 in DXT5 is still
    // 16.
    const std::size_t uiBlocks = ((uiWidth + 3) / 4) * ((uiHeight + 3) / 4);
    return uiBlocks * (eFormat == DXT1 ? 8 : 16);
}

Image* Image::MakeStandIn()
{
    const int iSide = 8;
    std::vector<std::uint8_t> kPixels(LevelBytes(RGBA8, iSide, iSide));
    for (int r = 0; r < iSide; ++r)
    {
        for (int c = 0; c < iSide; ++c)
        {
            std::uint8_t* pucPixel = &kPixels[static_cast<size_t>(4 * (r * iSide + c))];
            // Halving the indices makes squares of 2x2 pixels: (0,0) gives 0, magenta; (0,2) gives
            // 1, black.
            const bool bMagenta = ((r / 2) + (c / 2)) % 2 == 0;
            pucPixel[0] = bMagenta ? 255 : 0;
            pucPixel[1] = 0;
            pucPixel[2] = bMagenta ? 255 : 0;
            pucPixel[3] = 255;
        }
    }
    std::vector<std::vector<std::uint8_t>> kLevels;
    kLevels.push_back(std::move(kPixels));
    return new Image(RGBA8, iSide, iSide, std::move(kLevels));
}

Image* Image::Crop(int iX, int iY, int iWidth, int iHeight) const
{
    if (IsCompressed() || m_kLevels.empty())
        return nullptr;
    // The corner is clamped first, so at least one pixel remains to its right and below. In an 8
    // wide image, iX 6 with iWidth 5 gives a width of 2.
    iX = std::clamp(iX, 0, m_iWidth - 1);
    iY = std::clamp(iY, 0, m_iHeight - 1);
    iWidth = std::clamp(iWidth, 1, m_iWidth - iX);
    iHeight = std::clamp(iHeight, 1, m_iHeight - iY);
    std::vector<std::uint8_t> kPixels(LevelBytes(RGBA8, iWidth, iHeight));
    const std::vector<std::uint8_t>& rkSource = m_kLevels[0];
    for (int r = 0; r < iHeight; ++r)
    {
        std::memcpy(&kPixels[static_cast<size_t>(4 * r * iWidth)],
                    &rkSource[static_cast<size_t>(4 * ((iY + r) * m_iWidth + iX))], static_cast<size_t>(4 * iWidth));
    }
    std::vector<std::vector<std::uint8_t>> kLevels;
    kLevels.push_back(std::move(kPixels));
    return new Image(RGBA8, iWidth, iHeight, std::move(kLevels));
}

}  // namespace Wm3
