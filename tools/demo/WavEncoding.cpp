/*
 * Builds a mono WAV file in memory: a 44-byte header, then the samples as 16-bit integers. The
 * small helpers append to one byte vector, so the order of the calls is the file layout.
 */
#include <algorithm>
#include <cstdint>

#include "tools/demo/WavEncoding.h"

namespace {

void PutU32(std::vector<unsigned char>& rkBytes, std::uint32_t uiValue)
{
    // Lowest byte first, as RIFF wants it, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i)
        rkBytes.push_back(static_cast<unsigned char>(uiValue >> (8 * i)));
}

void PutU16(std::vector<unsigned char>& rkBytes, std::uint32_t uiValue)
{
    rkBytes.push_back(static_cast<unsigned char>(uiValue));
    rkBytes.push_back(static_cast<unsigned char>(uiValue >> 8));
}

void PutTag(std::vector<unsigned char>& rkBytes, const char* acTag)
{
    for (int i = 0; i < 4; ++i)
        rkBytes.push_back(static_cast<unsigned char>(acTag[i]));
}

}  // namespace

std::vector<unsigned char> EncodeWav(const SoundClip& rkSound)
{
    const std::uint32_t uiData = static_cast<std::uint32_t>(2 * rkSound.m_kSamples.size());
    const std::uint32_t uiRate = static_cast<std::uint32_t>(rkSound.m_iRate);
    std::vector<unsigned char> kBytes;
    kBytes.reserve(44 + uiData);
    PutTag(kBytes, "RIFF");
    // The RIFF size leaves out the tag and itself: three samples make 6 data bytes, so 42 is
    // written for a file of 50.
    PutU32(kBytes, 36 + uiData);
    PutTag(kBytes, "WAVE");
    PutTag(kBytes, "fmt ");
    PutU32(kBytes, 16);
    PutU16(kBytes, 1);  // PCM
    PutU16(kBytes, 1);  // mono
    PutU32(kBytes, uiRate);
    PutU32(kBytes, 2 * uiRate);  // bytes per second
    PutU16(kBytes, 2);           // bytes per frame
    PutU16(kBytes, 16);          // bits per sample
    PutTag(kBytes, "data");
    PutU32(kBytes, uiData);
    for (float fSample : rkSound.m_kSamples)
    {
        // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767, and 0.5 is
        // cut from 16383.5 to 16383.
        const int iValue = static_cast<int>(std::clamp(fSample, -1.0f, 1.0f) * 32767.0f);
        PutU16(kBytes, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(iValue))));
    }
    return kBytes;
}
