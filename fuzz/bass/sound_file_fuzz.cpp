// Decodes arbitrary bytes as a sound file image (WAV, Ogg Vorbis, whatever
// libsndfile recognises), in stereo and mixed down to mono: a decoded sound
// must be whole and in range, a refused one empty.
#include "platform/bass/Bass.h"
#include "platform/bass/SoundFileDecoder.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

void Check(const uint8_t* data, size_t size, bool bMono)
{
    Bass::DecodedSound kSound;
    const int iResult = Bass::SoundFileDecoder::Decode(data, size, bMono, kSound);
    if (iResult != BASS_OK)
    {
        Require(iResult == BASS_ERROR_FILE_FORMAT || iResult == BASS_ERROR_MEMORY);
        Require(kSound.Samples.empty() && kSound.Rate == 0 && kSound.Channels == 0);
        return;
    }
    Require(kSound.Channels == 1 || (!bMono && kSound.Channels == 2));
    Require(kSound.Rate >= 1 && kSound.Rate <= 192000);
    Require(!kSound.Samples.empty() && kSound.Samples.size() % static_cast<size_t>(kSound.Channels) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Check(data, size, false);
    Check(data, size, true);
    return 0;
}
