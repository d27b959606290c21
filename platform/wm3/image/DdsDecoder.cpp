/*
 * Turns the bytes of a DDS file into a newly allocated Image with one or more mipmap levels.
 * DecodeDds checks signature, header, size and pixel format before it reads pixel data, and each
 * refusal sets rkError and returns null. DXT levels are copied as stored, while pixels of 24 or 32
 * bits are split by the header's channel masks into RGBA8. The levels follow the header without
 * gaps, largest first, and a running offset steps through them.
 */
#include "platform/wm3/image/DdsDecoder.h"

#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace Wm3 {

namespace {

// Offsets from the start of the file (the magic, then the 124-byte header).
const std::size_t HEADER_END = 128;
const std::size_t OFFSET_HEADER_SIZE = 4;
const std::size_t OFFSET_FLAGS = 8;
const std::size_t OFFSET_HEIGHT = 12;
const std::size_t OFFSET_WIDTH = 16;
const std::size_t OFFSET_DEPTH = 24;
const std::size_t OFFSET_MIPMAP_COUNT = 28;
const std::size_t OFFSET_PF_FLAGS = 80;
const std::size_t OFFSET_FOURCC = 84;
const std::size_t OFFSET_BIT_COUNT = 88;
// Four 32-bit masks in a row, for red, green, blue and alpha, at 92, 96, 100 and 104.
const std::size_t OFFSET_MASKS = 92;
const std::size_t OFFSET_CAPS2 = 112;

const std::uint32_t FLAG_MIPMAP_COUNT = 0x20000;
const std::uint32_t FLAG_DEPTH = 0x800000;
const std::uint32_t PF_ALPHA_PIXELS = 0x1;
const std::uint32_t PF_FOURCC = 0x4;
const std::uint32_t PF_RGB = 0x40;
// One bit marks cube maps and the other volumes; either is enough for a refusal.
const std::uint32_t CAPS2_CUBE_OR_VOLUME = 0x200 | 0x200000;

// Puts the little-endian value together byte by byte, so neither alignment nor the machine's byte
// order matters. The caller must make sure that four bytes are there.
std::uint32_t ReadU32(const std::uint8_t* pucBytes, std::size_t uiOffset)
{
    return static_cast<std::uint32_t>(pucBytes[uiOffset]) | (static_cast<std::uint32_t>(pucBytes[uiOffset + 1]) << 8) |
           (static_cast<std::uint32_t>(pucBytes[uiOffset + 2]) << 16) |
           (static_cast<std::uint32_t>(pucBytes[uiOffset + 3]) << 24);
}

// The first character goes into the lowest byte, as ReadU32 would read it from the file: "DXT1"
// gives 0x31545844.
std::uint32_t FourCC(const char* acCode)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(acCode[0])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(acCode[1])) << 8) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(acCode[2])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(acCode[3])) << 24);
}

// The channel of a pixel value under a mask, scaled to 0 .. 255; iDefault
// without a mask.
std::uint8_t Channel(std::uint32_t uiPixel, std::uint32_t uiMask, std::uint8_t ucDefault)
{
    // Also keeps a zero mask from the shift by 32 and the division by zero that would follow.
    if (uiMask == 0)
        return ucDefault;
    const int iShift = std::countr_zero(uiMask);
    const std::uint32_t uiMax = uiMask >> iShift;
    const std::uint32_t uiValue = (uiPixel & uiMask) >> iShift;
    // Adding half the maximum rounds to nearest. Under mask 0xF800 the shift is 11 and the maximum
    // 31, so a value of 16 gives (4080 + 15) / 31 = 132.
    return static_cast<std::uint8_t>((uiValue * 255 + uiMax / 2) / uiMax);
}

int LevelSide(int iSide, int iLevel)
{
    // A side stops at 1 while the other goes on halving: 8x2 is followed by 4x1, 2x1 and 1x1.
    return std::max(iSide >> iLevel, 1);
}

}  // namespace

bool IsDds(const std::uint8_t* pucBytes, std::size_t uiSize)
{
    // The size test comes first, so memcmp does not read beyond a shorter buffer.
    return uiSize >= 4 && std::memcmp(pucBytes, "DDS ", 4) == 0;
}

Image* DecodeDds(const std::uint8_t* pucBytes, std::size_t uiSize, std::string& rkError)
{
    if (!IsDds(pucBytes, uiSize))
    {
        rkError = "no DDS signature";
        return nullptr;
    }
    // Once this has passed, the header reads below stay inside the buffer, as their offsets end
    // before 128.
    if (uiSize < HEADER_END || ReadU32(pucBytes, OFFSET_HEADER_SIZE) != 124)
    {
        rkError = "DDS header cut short or of the wrong size";
        return nullptr;
    }
    const std::uint32_t uiFlags = ReadU32(pucBytes, OFFSET_FLAGS);
    const std::uint32_t uiWidth = ReadU32(pucBytes, OFFSET_WIDTH);
    const std::uint32_t uiHeight = ReadU32(pucBytes, OFFSET_HEIGHT);
    // Tested while still unsigned, before the casts to int, so a huge value cannot turn negative
    // and slip through.
    if (uiWidth == 0 || uiHeight == 0 || uiWidth > Image::MAX_SIDE || uiHeight > Image::MAX_SIDE)
    {
        rkError = "DDS size " + std::to_string(uiWidth) + "x" + std::to_string(uiHeight) + " is refused";
        return nullptr;
    }
    // A depth of 0 or 1 is accepted even with the flag set, as that is still a flat image.
    if ((uiFlags & FLAG_DEPTH) && ReadU32(pucBytes, OFFSET_DEPTH) > 1)
    {
        rkError = "DDS volume textures are not supported";
        return nullptr;
    }
    if (ReadU32(pucBytes, OFFSET_CAPS2) & CAPS2_CUBE_OR_VOLUME)
    {
        rkError = "DDS cube maps and volumes are not supported";
        return nullptr;
    }
    const int iWidth = static_cast<int>(uiWidth);
    const int iHeight = static_cast<int>(uiHeight);
    // The number of levels down to 1x1: a longer side of 256 gives 9, and 5 gives 3 (5, 2, 1).
    const int iFullChain = std::bit_width(static_cast<unsigned>(std::max(iWidth, iHeight)));
    int iLevels = 1;
    if (uiFlags & FLAG_MIPMAP_COUNT)
    {
        const std::uint32_t uiCount = ReadU32(pucBytes, OFFSET_MIPMAP_COUNT);
        // A stated count of 0 still means one level, and a count beyond the full chain is cut to
        // it.
        iLevels = static_cast<int>(std::clamp<std::uint32_t>(uiCount, 1, static_cast<std::uint32_t>(iFullChain)));
    }

    const std::uint32_t uiPixelFlags = ReadU32(pucBytes, OFFSET_PF_FLAGS);
    // RGBA8 also marks uncompressed data below; iBytesPerPixel is set in that case only.
    Image::Format eFormat = Image::RGBA8;
    int iBytesPerPixel = 0;
    if (uiPixelFlags & PF_FOURCC)
    {
        const std::uint32_t uiCode = ReadU32(pucBytes, OFFSET_FOURCC);
        if (uiCode == FourCC("DXT1"))
            eFormat = Image::DXT1;
        else if (uiCode == FourCC("DXT3"))
            eFormat = Image::DXT3;
        else if (uiCode == FourCC("DXT5"))
            eFormat = Image::DXT5;
        else
        {
            rkError = "DDS compression is not DXT1, DXT3 or DXT5";
            return nullptr;
        }
    }
    else if (uiPixelFlags & PF_RGB)
    {
        const std::uint32_t uiBits = ReadU32(pucBytes, OFFSET_BIT_COUNT);
        if (uiBits != 24 && uiBits != 32)
        {
            rkError = "DDS pixels of " + std::to_string(uiBits) + " bits are not supported";
            return nullptr;
        }
        iBytesPerPixel = static_cast<int>(uiBits / 8);
    }
    else
    {
        rkError = "DDS pixel format is neither RGB nor DXT";
        return nullptr;
    }

    std::uint32_t auiMasks[4] = {};
    for (int k = 0; k < 4; ++k)
        auiMasks[k] = ReadU32(pucBytes, OFFSET_MASKS + 4 * static_cast<std::size_t>(k));
    // Without the alpha flag the mask field is ignored, and the zero mask makes Channel answer
    // 255, which is opaque.
    if (!(uiPixelFlags & PF_ALPHA_PIXELS))
        auiMasks[3] = 0;

    std::vector<std::vector<std::uint8_t>> kLevels;
    std::size_t uiOffset = HEADER_END;
    for (int iLevel = 0; iLevel < iLevels; ++iLevel)
    {
        const int iLevelWidth = LevelSide(iWidth, iLevel);
        const int iLevelHeight = LevelSide(iHeight, iLevel);
        // The size in the file, which can differ from the decoded size: a 4x4 level of 24 bits
        // takes 48 bytes here and 64 as RGBA8. Rows are taken as tightly packed.
        const std::size_t uiStored = eFormat == Image::RGBA8 ? static_cast<std::size_t>(iBytesPerPixel) *
                                                                   static_cast<std::size_t>(iLevelWidth) *
                                                                   static_cast<std::size_t>(iLevelHeight)
                                                             : Image::LevelBytes(eFormat, iLevelWidth, iLevelHeight);
        // uiOffset never passes uiSize, so the subtraction cannot wrap, whereas adding uiStored to
        // the offset could overflow.
        if (uiSize - uiOffset < uiStored)
        {
            // Only the first level is required. If the data ends later, the complete levels are
            // kept, so the Image can have fewer than the header states.
            if (iLevel == 0)
            {
                rkError = "DDS pixel data cut short";
                return nullptr;
            }
            break;  // the levels there are
        }
        const std::uint8_t* pucLevel = pucBytes + uiOffset;
        if (eFormat != Image::RGBA8)
        {
            kLevels.emplace_back(pucLevel, pucLevel + uiStored);
        }
        else
        {
            std::vector<std::uint8_t> kPixels(Image::LevelBytes(Image::RGBA8, iLevelWidth, iLevelHeight));
            for (std::size_t i = 0, uiPixels = kPixels.size() / 4; i < uiPixels; ++i)
            {
                std::uint32_t uiPixel = 0;
                // The first byte is the lowest: 10 20 30 (hex) becomes 0x302010, and a red mask of
                // 0xFF0000 then picks 0x30.
                for (int k = 0; k < iBytesPerPixel; ++k)
                    uiPixel |= static_cast<std::uint32_t>(pucLevel[i * static_cast<std::size_t>(iBytesPerPixel) +
                                                                   static_cast<std::size_t>(k)])
                               << (8 * k);
                // The masks are in the order of the output bytes, so k serves as the index for
                // both.
                for (int k = 0; k < 4; ++k)
                    kPixels[4 * i + static_cast<std::size_t>(k)] = Channel(uiPixel, auiMasks[k], 255);
            }
            kLevels.push_back(std::move(kPixels));
        }
        // Advances by the stored size, not the decoded one, to reach the next level in the file.
        uiOffset += uiStored;
    }
    return new Image(eFormat, iWidth, iHeight, std::move(kLevels));
}

}  // namespace Wm3
