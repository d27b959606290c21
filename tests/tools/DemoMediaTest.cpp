/*
 * Loads sounds, music and pictures of the installed copy through the game's file access and
 * decodes them from memory. The wave header is read field by field at fixed offsets, the music
 * goes through libvorbisfile and the pictures through SDL_image. The byte buffers have to stay
 * alive while a decoder works, because the decoders are given pointers into them.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/tools/DemoInstallation.h"

namespace {

std::vector<char> LoadInstalled(const std::string& rkPath)
{
    std::vector<char> kBytes;
    EXPECT_TRUE(GetInstalledFiles().Load(rkPath.c_str(), kBytes)) << rkPath;
    return kBytes;
}

std::uint32_t U32(const std::vector<char>& rkBytes, size_t uiAt)
{
    // Copied instead of cast, since the offset need not be aligned. The bytes are taken in the
    // machine's own order, which suits RIFF's little-endian fields on a little-endian machine. The
    // caller makes sure that the bytes exist.
    std::uint32_t uiValue = 0;
    std::memcpy(&uiValue, rkBytes.data() + uiAt, 4);
    return uiValue;
}

std::uint16_t U16(const std::vector<char>& rkBytes, size_t uiAt)
{
    std::uint16_t uiValue = 0;
    std::memcpy(&uiValue, rkBytes.data() + uiAt, 2);
    return uiValue;
}

TEST(DemoMedia, TheClickIsAShortMonoPcmWave)
{
    const std::vector<char> kWave = LoadInstalled("sounds/schaltclick.wav");
    // 44 bytes are the plain PCM header: 12 for RIFF, 24 for the format chunk, 8 for the data
    // chunk's head. The last field read below ends at byte 43.
    ASSERT_GE(kWave.size(), 44u);
    EXPECT_EQ(std::string(kWave.data(), 4), "RIFF");
    // The RIFF size leaves out its own tag and length field: a file of 1044 bytes says 1036.
    EXPECT_EQ(U32(kWave, 4), kWave.size() - 8);
    EXPECT_EQ(std::string(kWave.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(U16(kWave, 20), 1);  // PCM
    EXPECT_EQ(U16(kWave, 22), 1);  // mono
    const std::uint32_t uiRate = U32(kWave, 24);
    EXPECT_EQ(U16(kWave, 34), 16);
    // The data tag stands at 36 only if the format chunk has 16 bytes and no other chunk comes
    // between.
    EXPECT_EQ(std::string(kWave.data() + 36, 4), "data");
    const std::uint32_t uiData = U32(kWave, 40);
    EXPECT_EQ(uiData, kWave.size() - 44);
    // A 16-bit mono sample takes two bytes: 4410 bytes at 44100 Hz are 2205 samples, or 0.05 s.
    const double dSeconds = uiData / 2.0 / uiRate;
    EXPECT_GT(dSeconds, 0.01);
    EXPECT_LT(dSeconds, 0.2);
}

// Reads an Ogg Vorbis file from memory for libvorbisfile.
struct MemoryFile
{
    const std::vector<char>& m_rkBytes;
    size_t m_uiAt = 0;

    static size_t Read(void* pvOut, size_t uiSize, size_t uiCount, void* pvFile)
    {
        auto* pkFile = static_cast<MemoryFile*>(pvFile);
        // Keeps to the contract of fread: the request is cut to what is left, and the result
        // counts items, not bytes. With 10 bytes left, a request for 8192 items of size 1 returns
        // 10 and the next returns 0, which the decoder takes as the end.
        const size_t uiBytes = std::min(uiSize * uiCount, pkFile->m_rkBytes.size() - pkFile->m_uiAt);
        std::memcpy(pvOut, pkFile->m_rkBytes.data() + pkFile->m_uiAt, uiBytes);
        pkFile->m_uiAt += uiBytes;
        return uiSize == 0 ? 0 : uiBytes / uiSize;
    }
};

TEST(DemoMedia, TheMusicDecodesAsMonoVorbisOfSomeSeconds)
{
    for (const char* acMusic : {"sounds/tastes_like_burning_60.ogg", "sounds/low_down_60_loop.ogg"})
    {
        SCOPED_TRACE(acMusic);
        const std::vector<char> kBytes = LoadInstalled(acMusic);
        MemoryFile kFile{kBytes};
        OggVorbis_File kVorbis;
        // Without seek and tell functions the library treats the file as a plain stream, so its
        // length is found by counting decoded frames. There is no close function because the
        // buffer belongs to this test.
        const ov_callbacks kCallbacks{&MemoryFile::Read, nullptr, nullptr, nullptr};
        ASSERT_EQ(ov_open_callbacks(&kFile, &kVorbis, nullptr, 0, kCallbacks), 0);
        const vorbis_info* pkInfo = ov_info(&kVorbis, -1);
        EXPECT_EQ(pkInfo->channels, 1);
        // Decode it all: every packet must be readable.
        long lFrames = 0;
        char acBuffer[8192];
        int iSection = 0;
        // ov_read gives the number of bytes, 0 at the end and a negative value on an error. The
        // arguments ask for little-endian, two-byte, signed samples, so 4096 bytes of mono are
        // 2048 frames.
        for (long lRead; (lRead = ov_read(&kVorbis, acBuffer, sizeof acBuffer, 0, 2, 1, &iSection)) != 0;)
        {
            ASSERT_GT(lRead, 0) << "decoding failed";
            lFrames += lRead / 2;
        }
        const double dSeconds = static_cast<double>(lFrames) / pkInfo->rate;
        EXPECT_GT(dSeconds, 4.0);
        EXPECT_LT(dSeconds, 20.0);
        // This frees what pkInfo points to, so it comes after the last use of the rate.
        ov_clear(&kVorbis);
    }
}

TEST(DemoMedia, EveryPictureDecodes)
{
    // Counts decoded pictures, so that a missing one is noticed too: three tracks would call for 5
    // * 3 + 8 = 23.
    int iPictures = 0;
    for (const std::string& rkPath : ListFiles(GetPlainDirectory()))
    {
        const std::string kExtension = rkPath.substr(rkPath.size() - 4);
        if (kExtension != ".png" && kExtension != ".jpg")
            continue;
        SCOPED_TRACE(rkPath);
        // The names come from the plain copy but the bytes from the installed one, so a picture
        // has to be present in both.
        const std::vector<char> kBytes = LoadInstalled(rkPath);
        // The final 1 makes SDL_image close the reader, even on failure. The reader works on
        // kBytes without copying it.
        SDL_Surface* pkPicture = IMG_Load_RW(SDL_RWFromConstMem(kBytes.data(), static_cast<int>(kBytes.size())), 1);
        ASSERT_NE(pkPicture, nullptr) << IMG_GetError();
        EXPECT_GT(pkPicture->w, 0);
        EXPECT_GT(pkPicture->h, 0);
        if (rkPath == "textures/alphaspot.png")
        {
            // Opaque in the middle, clear at the rim.
            SDL_Surface* pkRgba = SDL_ConvertSurfaceFormat(pkPicture, SDL_PIXELFORMAT_RGBA32, 0);
            ASSERT_NE(pkRgba, nullptr);
            const auto* pucPixels = static_cast<const unsigned char*>(pkRgba->pixels);
            // Rows are pitch bytes apart, which can be more than four per pixel, and alpha is the
            // fourth byte. In a 64 by 64 picture with a pitch of 256 the middle is 32 * 256 + 4 *
            // 32 + 3 = 8323.
            EXPECT_GT(pucPixels[(pkRgba->h / 2) * pkRgba->pitch + 4 * (pkRgba->w / 2) + 3], 200);
            EXPECT_EQ(pucPixels[3], 0);
            SDL_FreeSurface(pkRgba);
        }
        SDL_FreeSurface(pkPicture);
        ++iPictures;
    }
    // Five per track, the launcher's, the loading screen's, the menu's, the
    // spot, two ad boards and two splash pictures.
    EXPECT_EQ(iPictures, 5 * LoadDemoAppConfig()->GetTrackIds().GetQuantity() + 8);
}

}  // namespace
