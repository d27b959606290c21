/*
 * Turns a sound file image in memory into interleaved 16-bit samples. Decode first walks the RIFF
 * chunks itself to refuse a cut-off WAVE image, then gives libsndfile callbacks that read the
 * caller's bytes through one MemoryFile cursor. The header's figures are checked before samples
 * are pulled in blocks, and the result counts only if exactly the promised number of frames
 * arrives. A failure leaves the caller's sound empty.
 */
#include "platform/bass/SoundFileDecoder.h"

#include "platform/bass/Bass.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace Bass {

namespace {

// libsndfile's virtual file over a block of memory.
struct MemoryFile
{
    const unsigned char* Data;
    sf_count_t Length;
    // Seek and Read keep this between 0 and Length.
    sf_count_t Position;
};

sf_count_t GetLength(void* pvUser)
{
    return static_cast<MemoryFile*>(pvUser)->Length;
}

sf_count_t Seek(sf_count_t iOffset, int iWhence, void* pvUser)
{
    MemoryFile& rkFile = *static_cast<MemoryFile*>(pvUser);
    sf_count_t iBase = 0;
    if (iWhence == SEEK_CUR)
        iBase = rkFile.Position;
    else if (iWhence == SEEK_END)
        iBase = rkFile.Length;
    const sf_count_t iTarget = iBase + iOffset;
    // A target equal to Length is allowed, being the end of the file; a refused seek leaves
    // Position where it was.
    if (iTarget < 0 || iTarget > rkFile.Length)
        return -1;
    rkFile.Position = iTarget;
    return iTarget;
}

sf_count_t Read(void* pvBuffer, sf_count_t iCount, void* pvUser)
{
    MemoryFile& rkFile = *static_cast<MemoryFile*>(pvUser);
    // Cuts the request to what is left: at Position 90 of 100, asking for 4096 gives 10, and at
    // the end it gives 0.
    const sf_count_t iTaken = std::max<sf_count_t>(0, std::min(iCount, rkFile.Length - rkFile.Position));
    if (iTaken > 0)
        std::memcpy(pvBuffer, rkFile.Data + rkFile.Position, static_cast<size_t>(iTaken));
    rkFile.Position += iTaken;
    return iTaken;
}

sf_count_t Write(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t Tell(void* pvUser)
{
    return static_cast<MemoryFile*>(pvUser)->Position;
}

std::uint32_t ReadLittle32(const unsigned char* aucBytes)
{
    return aucBytes[0] | (aucBytes[1] << 8) | (aucBytes[2] << 16) | (static_cast<std::uint32_t>(aucBytes[3]) << 24);
}

// A RIFF WAVE image whose data chunk claims more bytes than the image holds
// has lost its end (libsndfile would play what is left).
bool IsTruncatedWave(const unsigned char* aucData, std::size_t uiLength)
{
    if (uiLength < 12 || std::memcmp(aucData, "RIFF", 4) != 0 || std::memcmp(aucData + 8, "WAVE", 4) != 0)
        return false;
    std::size_t uiAt = 12;
    while (uiAt + 8 <= uiLength)
    {
        const std::uint32_t uiSize = ReadLittle32(aucData + uiAt + 4);
        // The loop condition guarantees a whole 8-byte header, so the subtraction cannot wrap.
        // With the header at 36 in a 1044-byte image 1000 bytes remain: a size of 1000 passes,
        // 1001 counts as truncated.
        if (std::memcmp(aucData + uiAt, "data", 4) == 0)
            return uiSize > uiLength - uiAt - 8;
        // An odd-sized chunk is followed by a pad byte, so a size of 5 advances by 14.
        uiAt += 8 + static_cast<std::size_t>(uiSize) + (uiSize & 1u);
    }
    // The image ran out before a data chunk was reached.
    return true;
}

}  // namespace

int SoundFileDecoder::Decode(const void* pvData, std::size_t uiLength, bool bMono, DecodedSound& rkSound)
{
    rkSound = DecodedSound();
    if (!pvData || uiLength == 0 || IsTruncatedWave(static_cast<const unsigned char*>(pvData), uiLength))
        return BASS_ERROR_FILE_FORMAT;

    // libsndfile keeps the pointer to kFile, so kFile and the caller's bytes must stay alive until
    // sf_close.
    MemoryFile kFile{static_cast<const unsigned char*>(pvData), static_cast<sf_count_t>(uiLength), 0};
    SF_VIRTUAL_IO kIo{GetLength, Seek, Read, Write, Tell};
    SF_INFO kInfo{};
    SNDFILE* pkFile = sf_open_virtual(&kIo, SFM_READ, &kInfo, &kFile);
    if (!pkFile)
        return BASS_ERROR_FILE_FORMAT;

    int iResult = BASS_OK;
    if (kInfo.channels < 1 || kInfo.channels > 2 || kInfo.samplerate < 1 || kInfo.samplerate > 192000 ||
        kInfo.frames < 1)
    {
        iResult = BASS_ERROR_FILE_FORMAT;
    }
    else if (static_cast<unsigned long long>(kInfo.frames) * (bMono ? 1 : kInfo.channels) * 2 > MAX_DECODED_BYTES)
    {
        // At 2 bytes a sample, stereo output fits up to and including 268435456 frames, mono twice
        // as many.
        iResult = BASS_ERROR_MEMORY;
    }
    else
    {
        // Read in blocks rather than trusting the frame count for one
        // allocation; a file that ends before its promised frames, or fails
        // on the way, is broken.
        const int iChannels = kInfo.channels;
        const int iOutChannels = bMono ? 1 : iChannels;
        std::vector<short> kBlock(4096 * static_cast<size_t>(iChannels));
        sf_count_t iFrames = 0;
        for (;;)
        {
            const sf_count_t iRead = sf_readf_short(pkFile, kBlock.data(), 4096);
            if (iRead <= 0)
                break;
            for (sf_count_t i = 0; i < iRead; ++i)
            {
                if (iOutChannels == iChannels)
                {
                    for (int c = 0; c < iChannels; ++c)
                        rkSound.Samples.push_back(kBlock[static_cast<size_t>(i * iChannels + c)]);
                }
                else
                {
                    // Only stereo input gets here. The sum is an int, so it cannot overflow, and
                    // halving brings it back into range: 32767 twice gives 32767.
                    const int iSum = kBlock[static_cast<size_t>(2 * i)] + kBlock[static_cast<size_t>(2 * i + 1)];
                    rkSound.Samples.push_back(static_cast<std::int16_t>(iSum / 2));
                }
            }
            iFrames += iRead;
            if (iFrames > kInfo.frames)
                break;
        }
        if (iFrames != kInfo.frames || sf_error(pkFile) != SF_ERR_NO_ERROR)
        {
            iResult = BASS_ERROR_FILE_FORMAT;
        }
        else
        {
            rkSound.Rate = kInfo.samplerate;
            rkSound.Channels = iOutChannels;
        }
    }
    sf_close(pkFile);
    if (iResult != BASS_OK)
        rkSound = DecodedSound();
    return iResult;
}

}  // namespace Bass
