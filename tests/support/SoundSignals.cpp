/*
 * Makes mono tones, encodes them with libsndfile without touching the disk, and measures level and
 * pitch in stereo renders. Encode hands libsndfile five callbacks that work on a MemoryFile and
 * returns its bytes once the file is closed. The measurements clip their range to the render and
 * answer 0 when it holds too little to measure.
 */
#include "tests/support/SoundSignals.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace SoundSignals {

namespace {

// libsndfile's virtual file writing into a growing block of memory.
struct MemoryFile
{
    std::vector<unsigned char> Bytes;
    // The next byte to read or write. Seek may put it past the end; a later Write then fills the
    // gap with zeros.
    sf_count_t Position = 0;
};

sf_count_t GetLength(void* pvUser)
{
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(pvUser)->Bytes.size());
}

sf_count_t Seek(sf_count_t iOffset, int iWhence, void* pvUser)
{
    MemoryFile& rkFile = *static_cast<MemoryFile*>(pvUser);
    const sf_count_t iBase =
        iWhence == SEEK_CUR ? rkFile.Position : iWhence == SEEK_END ? static_cast<sf_count_t>(rkFile.Bytes.size()) : 0;
    rkFile.Position = std::max<sf_count_t>(0, iBase + iOffset);
    return rkFile.Position;
}

sf_count_t Read(void* pvBuffer, sf_count_t iCount, void* pvUser)
{
    MemoryFile& rkFile = *static_cast<MemoryFile*>(pvUser);
    // Past the end the remainder is negative, and the outer max makes that a read of 0 bytes.
    const sf_count_t iTaken =
        std::max<sf_count_t>(0, std::min<sf_count_t>(iCount, static_cast<sf_count_t>(rkFile.Bytes.size()) - rkFile.Position));
    if (iTaken > 0)
        std::memcpy(pvBuffer, rkFile.Bytes.data() + rkFile.Position, static_cast<size_t>(iTaken));
    rkFile.Position += iTaken;
    return iTaken;
}

sf_count_t Write(const void* pvBuffer, sf_count_t iCount, void* pvUser)
{
    MemoryFile& rkFile = *static_cast<MemoryFile*>(pvUser);
    const size_t uiEnd = static_cast<size_t>(rkFile.Position + iCount);
    // The block grows only when a write passes its end, so going back to rewrite a header keeps
    // the bytes after it.
    if (rkFile.Bytes.size() < uiEnd)
        rkFile.Bytes.resize(uiEnd);
    std::memcpy(rkFile.Bytes.data() + rkFile.Position, pvBuffer, static_cast<size_t>(iCount));
    rkFile.Position += iCount;
    return iCount;
}

sf_count_t Tell(void* pvUser)
{
    return static_cast<MemoryFile*>(pvUser)->Position;
}

std::vector<unsigned char> Encode(const std::vector<float>& rkSamples, int iRate, int iFormat)
{
    MemoryFile kFile;
    SF_VIRTUAL_IO kIo{GetLength, Seek, Read, Write, Tell};
    SF_INFO kInfo{};
    kInfo.samplerate = iRate;
    kInfo.channels = 1;
    kInfo.format = iFormat;
    SNDFILE* pkFile = sf_open_virtual(&kIo, SFM_WRITE, &kInfo, &kFile);
    if (!pkFile)
        return {};
    sf_writef_float(pkFile, rkSamples.data(), static_cast<sf_count_t>(rkSamples.size()));
    // Closing flushes what the encoder still holds and completes the header, so Bytes may be taken
    // only afterwards.
    sf_close(pkFile);
    return kFile.Bytes;
}

}  // namespace

std::vector<float> Sine(float fFrequency, float fSeconds, int iRate, float fAmplitude)
{
    // Cut to whole samples: 0.25 s at 22050 gives 5512.
    std::vector<float> kSamples(static_cast<size_t>(fSeconds * static_cast<float>(iRate)));
    for (size_t i = 0; i < kSamples.size(); ++i)
        kSamples[i] = fAmplitude * static_cast<float>(std::sin(2.0 * M_PI * fFrequency * static_cast<double>(i) / iRate));
    return kSamples;
}

std::vector<unsigned char> EncodeWav(const std::vector<float>& rkSamples, int iRate)
{
    return Encode(rkSamples, iRate, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

std::vector<unsigned char> EncodeOgg(const std::vector<float>& rkSamples, int iRate)
{
    return Encode(rkSamples, iRate, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
}

double Render::Rms(int iChannel, int iFirst, int iCount) const
{
    // A start of -10 with a count of 50 measures frames 0 to 39; a range wholly outside is empty.
    const int iBegin = std::clamp(iFirst, 0, GetFrameQuantity());
    const int iEnd = std::clamp(iFirst + iCount, iBegin, GetFrameQuantity());
    if (iEnd == iBegin)
        return 0.0;
    double dSum = 0.0;
    for (int i = iBegin; i < iEnd; ++i)
    {
        const double dValue = Frames[static_cast<size_t>(2 * i + iChannel)];
        dSum += dValue * dValue;
    }
    return std::sqrt(dSum / (iEnd - iBegin));
}

double Render::Frequency(int iFirst, int iCount) const
{
    const int iBegin = std::clamp(iFirst, 0, GetFrameQuantity());
    const int iEnd = std::clamp(iFirst + iCount, iBegin, GetFrameQuantity());
    double dFirst = -1.0;
    double dLast = -1.0;
    int iCrossings = 0;
    for (int i = iBegin + 1; i < iEnd; ++i)
    {
        // The left and right samples of a frame are added, so equal and opposite channels would
        // cancel out.
        const double dBefore = Frames[static_cast<size_t>(2 * i - 2)] + Frames[static_cast<size_t>(2 * i - 1)];
        const double dNow = Frames[static_cast<size_t>(2 * i)] + Frames[static_cast<size_t>(2 * i + 1)];
        if (dBefore < 0.0 && dNow >= 0.0)
        {
            // The crossing is placed between the frames by a straight line: from -1 at frame 9 to
            // 3 at frame 10 it lies at 9 + 1/4 = 9.25.
            const double dAt = (i - 1) + dBefore / (dBefore - dNow);
            if (dFirst < 0.0)
                dFirst = dAt;
            dLast = dAt;
            ++iCrossings;
        }
    }
    if (iCrossings < 2)
        return 0.0;
    // Crossings enclose one period fewer than their number: 11 over 4410 frames at 44100 give 10 *
    // 44100 / 4410 = 100 Hz.
    return (iCrossings - 1) * Rate / (dLast - dFirst);
}

}  // namespace SoundSignals
