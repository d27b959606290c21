/*
 * Feeds the image decoders files made in memory and checks the decoded levels, or the refusal and
 * its reason. DDS input comes from MakeDds, with single header bytes overwritten where a bad file
 * is wanted. PNG and JPEG input is written by SDL_image into a buffer, decoded, then patched to
 * claim a huge width. The last part goes through the function that supplies a substitute image and
 * logs the failure.
 */
#include "platform/wm3/image/DdsDecoder.h"
#include "platform/wm3/image/ImageDecoder.h"
#include "platform/wm3/image/PictureDecoder.h"
#include "tests/platform/wm3/image/DdsFile.h"
#include "tests/support/LogCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The masks stand in the order red, green, blue, alpha. Blue has the lowest bits, so a
// little-endian pixel has its bytes in the order blue, green, red, alpha.
const std::uint32_t kBgra[4] = {0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000};
const std::uint32_t kNoMasks[4] = {0, 0, 0, 0};

std::vector<std::uint8_t> Bytes(std::size_t uiCount, std::uint8_t ucValue)
{
    return std::vector<std::uint8_t>(uiCount, ucValue);
}

}  // namespace

TEST(DdsDecoder, KeepsCompressedLevelsAndTurnsMaskedPixelsIntoRgba)
{
    struct Case
    {
        const char* m_acFourCC;
        Wm3::Image::Format m_eFormat;
        std::size_t m_uiBlockBytes;
    };
    for (const Case& c : {Case{"DXT1", Wm3::Image::DXT1, 8}, Case{"DXT3", Wm3::Image::DXT3, 16},
                          Case{"DXT5", Wm3::Image::DXT5, 16}})
    {
        // 8x4 with three levels: 2, 1 and 1 blocks.
        const std::vector<std::uint8_t> kFile = MakeDds(8, 4, 3, c.m_acFourCC, 0, kNoMasks, Bytes(4 * c.m_uiBlockBytes, 7));
        std::string kError;
        Wm3::Pointer<Wm3::Image> spkImage = Wm3::DecodeDds(kFile.data(), kFile.size(), kError);
        ASSERT_TRUE(spkImage) << c.m_acFourCC << ": " << kError;
        EXPECT_EQ(spkImage->GetFormat(), c.m_eFormat);
        ASSERT_EQ(spkImage->GetLevelQuantity(), 3);
        EXPECT_EQ(spkImage->GetLevel(0).size(), 2 * c.m_uiBlockBytes);
        EXPECT_EQ(spkImage->GetLevel(2).size(), c.m_uiBlockBytes);
    }

    // 2x1, 32 bits in blue-green-red-alpha order, and 24 bits without alpha.
    const std::vector<std::uint8_t> kFile32 = MakeDds(2, 1, 1, "", 32, kBgra, {10, 20, 30, 40, 50, 60, 70, 80});
    std::string kError;
    Wm3::Pointer<Wm3::Image> spkImage = Wm3::DecodeDds(kFile32.data(), kFile32.size(), kError);
    ASSERT_TRUE(spkImage) << kError;
    EXPECT_EQ(spkImage->GetFormat(), Wm3::Image::RGBA8);
    // Red and blue change places in each pixel, while green and alpha stay: 10, 20, 30, 40 becomes
    // 30, 20, 10, 40.
    EXPECT_EQ(spkImage->GetLevel(0), (std::vector<std::uint8_t>{30, 20, 10, 40, 70, 60, 50, 80}));
    const std::uint32_t kBgr[4] = {0xff0000, 0x00ff00, 0x0000ff, 0};
    const std::vector<std::uint8_t> kFile24 = MakeDds(1, 1, 1, "", 24, kBgr, {1, 2, 3});
    spkImage = Wm3::DecodeDds(kFile24.data(), kFile24.size(), kError);
    ASSERT_TRUE(spkImage) << kError;
    // Without an alpha mask the pixel comes out opaque, with 255 added as its fourth byte.
    EXPECT_EQ(spkImage->GetLevel(0), (std::vector<std::uint8_t>{3, 2, 1, 255}));
}

TEST(DdsDecoder, RefusesWhatItCannotShowWithAReason)
{
    struct Case
    {
        const char* m_acWhat;
        std::vector<std::uint8_t> m_kFile;
    };
    std::vector<std::uint8_t> kCube = MakeDds(4, 4, 1, "DXT1", 0, kNoMasks, Bytes(8, 0));
    // Byte 113 is the second byte of the field at 112, so the field reads 0x200.
    kCube[113] = 0x02;  // caps2: cube map
    std::vector<std::uint8_t> kHuge = MakeDds(4, 4, 1, "DXT1", 0, kNoMasks, Bytes(8, 0));
    // The width at offset 16 is little-endian, so these bytes make it 0x7fffffff, the largest
    // signed 32-bit value.
    kHuge[16] = 0xff, kHuge[17] = 0xff, kHuge[18] = 0xff, kHuge[19] = 0x7f;
    std::vector<std::uint8_t> kHeaderSize = MakeDds(4, 4, 1, "DXT1", 0, kNoMasks, Bytes(8, 0));
    kHeaderSize[4] = 100;
    // Each file is meant to fail for one reason. The 8x8 DXT5 picture needs 4 blocks of 16 bytes,
    // 64 in all, and has 40. The 16-bit picture has its full 2 * 2 * 2 = 8 bytes, so its pixel
    // format is what must be refused, not its length.
    const Case aCases[] = {
        {"no signature", Bytes(200, 0)},
        {"header cut short", std::vector<std::uint8_t>{'D', 'D', 'S', ' ', 124, 0, 0, 0}},
        {"header of another size", kHeaderSize},
        {"pixels cut short", MakeDds(8, 8, 1, "DXT5", 0, kNoMasks, Bytes(40, 0))},
        {"other compression", MakeDds(4, 4, 1, "ATI2", 0, kNoMasks, Bytes(16, 0))},
        {"16-bit pixels", MakeDds(2, 2, 1, "", 16, kBgra, Bytes(8, 0))},
        {"zero size", MakeDds(0, 4, 1, "DXT1", 0, kNoMasks, Bytes(8, 0))},
        {"too large", kHuge},
        {"cube map", kCube},
    };
    for (const Case& c : aCases)
    {
        std::string kError;
        EXPECT_EQ(Wm3::DecodeDds(c.m_kFile.data(), c.m_kFile.size(), kError), nullptr) << c.m_acWhat;
        EXPECT_FALSE(kError.empty()) << c.m_acWhat;
    }
    // Levels beyond the data there is are dropped; the first is needed.
    const std::vector<std::uint8_t> kShortChain = MakeDds(8, 8, 4, "DXT1", 0, kNoMasks, Bytes(4 * 8 + 8, 0));
    std::string kError;
    Wm3::Pointer<Wm3::Image> spkImage = Wm3::DecodeDds(kShortChain.data(), kShortChain.size(), kError);
    ASSERT_TRUE(spkImage);
    EXPECT_EQ(spkImage->GetLevelQuantity(), 2);
}

TEST(PictureDecoder, ReadsPngAndJpegAndRefusesOtherBytes)
{
    SDL_Surface* pkSurface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // The three color values differ, so swapped channels would show, and the alpha of 200 tells a
    // kept alpha from a filled-in one.
    SDL_FillRect(pkSurface, nullptr, SDL_MapRGBA(pkSurface->format, 255, 128, 0, 200));
    std::vector<std::uint8_t> kBuffer(1 << 16);
    for (const bool bPng : {true, false})
    {
        SDL_RWops* pkTarget = SDL_RWFromMem(kBuffer.data(), static_cast<int>(kBuffer.size()));
        // The 0 keeps the stream open after saving, because its position is read next as the size
        // of the written file.
        ASSERT_EQ(bPng ? IMG_SavePNG_RW(pkSurface, pkTarget, 0) : IMG_SaveJPG_RW(pkSurface, pkTarget, 0, 95), 0);
        const std::size_t uiSize = static_cast<std::size_t>(SDL_RWtell(pkTarget));
        SDL_RWclose(pkTarget);
        std::string kError;
        Wm3::Pointer<Wm3::Image> spkImage = Wm3::DecodePicture(kBuffer.data(), uiSize, kError);
        ASSERT_TRUE(spkImage) << kError;
        EXPECT_EQ(spkImage->GetWidth(), 3);
        EXPECT_EQ(spkImage->GetHeight(), 2);
        const std::vector<std::uint8_t>& rkPixels = spkImage->GetLevel(0);
        // PNG is lossless and must match exactly. JPEG changes colors slightly and has no alpha,
        // so it gets a tolerance of 8 and an alpha of 255.
        EXPECT_NEAR(rkPixels[0], 255, bPng ? 0 : 8);
        EXPECT_NEAR(rkPixels[1], 128, bPng ? 0 : 8);
        EXPECT_EQ(rkPixels[3], bPng ? 200 : 255);

        // A header claiming a picture wider than any the kit holds is refused
        // before the decoder would allocate and decode it.
        std::size_t uiWidthAt = 16;  // the PNG header's width
        if (!bPng)
        {
            // The search starts after the two-byte start marker and looks for a baseline or
            // progressive frame header. Its width follows 2 marker bytes, 2 length bytes, 1
            // precision byte and 2 height bytes, hence the 7 added below. The bound of 9 keeps
            // both width bytes inside the file.
            for (uiWidthAt = 2; uiWidthAt + 9 <= uiSize; ++uiWidthAt)
                if (kBuffer[uiWidthAt] == 0xFF && (kBuffer[uiWidthAt + 1] == 0xC0 || kBuffer[uiWidthAt + 1] == 0xC2))
                    break;
            uiWidthAt += 7;  // the frame header's width
        }
        std::vector<std::uint8_t> kHuge(kBuffer.begin(), kBuffer.begin() + static_cast<std::ptrdiff_t>(uiSize));
        const int iBytes = bPng ? 4 : 2;
        // Both formats store the width with the high byte first. 20000 is 0x4E20, so PNG gets 00
        // 00 4E 20 and JPEG gets 4E 20.
        for (int i = 0; i < iBytes; ++i)
            kHuge[uiWidthAt + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(20000 >> (8 * (iBytes - 1 - i)));
        kError.clear();
        EXPECT_FALSE(Wm3::DecodePicture(kHuge.data(), kHuge.size(), kError));
        EXPECT_EQ(kError, "picture size 20000x2 is refused");
    }
    SDL_FreeSurface(pkSurface);

    // The capture must exist before the decoding below, so that the message is logged into it.
    LogCapture kLog;
    // The text begins with a valid PNG signature, so the failure comes from what follows it.
    const std::string kJunk = "\x89PNG\r\n\x1a\n and then nothing of a picture";
    // Starts as true, so that the false expected below can come only from the call.
    bool bDecoded = true;
    Wm3::Pointer<Wm3::Image> spkStandIn = Wm3::DecodeImageOrStandIn(
        reinterpret_cast<const std::uint8_t*>(kJunk.data()), kJunk.size(), "textures/broken.png", bDecoded);
    EXPECT_FALSE(bDecoded);
    ASSERT_TRUE(spkStandIn);
    EXPECT_EQ(spkStandIn->GetWidth(), 8);
    EXPECT_TRUE(kLog.Contains("image textures/broken.png could not be read"));
}
