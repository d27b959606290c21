#pragma once

#include <cstdint>
#include <vector>

#include "platform/wm3/object/Object.h"

namespace Wm3 {

// Pixels ready for a texture: a width and height and one or more mipmap
// levels (level 0 the full size, each next one half as wide and high, at
// least 1), each level's bytes in the image's format. Rows run from the top.
// RGBA8 has four bytes per pixel (red, green, blue, alpha); the DXT formats
// hold 4x4 blocks of 8 (DXT1) or 16 bytes (DXT3, DXT5), partial blocks at the
// right and bottom edges padded.
class Image : public Object
{
public:
    static const Rtti TYPE;

    enum Format
    {
        RGBA8,
        DXT1,
        DXT3,
        DXT5
    };

    // Takes the levels as given; callers check the sizes with LevelBytes.
    Image(Format eFormat, int iWidth, int iHeight, std::vector<std::vector<std::uint8_t>> kLevels);

    const Rtti& GetType() const override;

    Format GetFormat() const { return m_eFormat; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    bool IsCompressed() const { return m_eFormat != RGBA8; }
    int GetLevelQuantity() const { return static_cast<int>(m_kLevels.size()); }
    const std::vector<std::uint8_t>& GetLevel(int i) const { return m_kLevels[static_cast<size_t>(i)]; }
    // Bytes of every level together.
    std::size_t GetByteQuantity() const;

    // The bytes of one level of that format and size.
    static std::size_t LevelBytes(Format eFormat, int iWidth, int iHeight);

    // The picture shown in place of one that is missing or unreadable: an
    // 8x8 magenta and black checker board.
    static Image* MakeStandIn();

    // A copy of the rectangle (iX, iY, iWidth, iHeight) of level 0 of an
    // RGBA8 image, clipped to the image (at least 1x1); null for a
    // compressed image.
    Image* Crop(int iX, int iY, int iWidth, int iHeight) const;

    // Longest side an image may have; larger pictures are refused.
    static constexpr int MAX_SIDE = 16384;

private:
    Format m_eFormat;
    int m_iWidth;
    int m_iHeight;
    std::vector<std::vector<std::uint8_t>> m_kLevels;
};

}  // namespace Wm3
