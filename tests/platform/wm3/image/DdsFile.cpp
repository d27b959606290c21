/*
 * Assembles a DDS file in memory by filling a zeroed header at fixed offsets and appending the
 * caller's pixel data unchanged. Sizes are not checked against the data, so a test can also make
 * files that are too short or otherwise wrong.
 */
#include "tests/platform/wm3/image/DdsFile.h"

namespace {

void Put(std::vector<std::uint8_t>& rkBytes, std::size_t uiOffset, std::uint32_t uiValue)
{
    for (int k = 0; k < 4; ++k)
        rkBytes[uiOffset + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(uiValue >> (8 * k));
}

}  // namespace

std::vector<std::uint8_t> MakeDds(int iWidth, int iHeight, int iMipmaps, const std::string& rkFourCC, int iBits,
                                  const std::uint32_t auiMasks[4], const std::vector<std::uint8_t>& rkData)
{
    // The 4 signature bytes and the 124-byte header, whose own size is stored at offset 4.
    std::vector<std::uint8_t> kBytes(128, 0);
    kBytes[0] = 'D', kBytes[1] = 'D', kBytes[2] = 'S', kBytes[3] = ' ';
    Put(kBytes, 4, 124);
    // The mipmap flag is added only for more than one level, while the count itself is written in
    // any case.
    Put(kBytes, 8, 0x1007 | (iMipmaps > 1 ? 0x20000 : 0));
    Put(kBytes, 12, static_cast<std::uint32_t>(iHeight));
    Put(kBytes, 16, static_cast<std::uint32_t>(iWidth));
    Put(kBytes, 28, static_cast<std::uint32_t>(iMipmaps));
    Put(kBytes, 76, 32);
    if (!rkFourCC.empty())
    {
        Put(kBytes, 80, 0x4);
        // Reads four characters, so a FourCC that is not empty must have at least that many.
        for (int k = 0; k < 4; ++k)
            kBytes[84 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(rkFourCC[static_cast<std::size_t>(k)]);
    }
    else
    {
        // The alpha flag follows the fourth mask: with a mask of 0 the pixels are declared as
        // having no alpha.
        Put(kBytes, 80, 0x40 | (auiMasks[3] ? 0x1 : 0));
        Put(kBytes, 88, static_cast<std::uint32_t>(iBits));
        for (int k = 0; k < 4; ++k)
            Put(kBytes, 92 + 4 * static_cast<std::size_t>(k), auiMasks[k]);
    }
    Put(kBytes, 108, 0x1000);
    kBytes.insert(kBytes.end(), rkData.begin(), rkData.end());
    return kBytes;
}
