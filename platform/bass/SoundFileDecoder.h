#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Bass {

// A decoded sound: interleaved 16-bit frames at a rate.
struct DecodedSound
{
    int Rate = 0;
    int Channels = 0;
    std::vector<std::int16_t> Samples;
};

// Decodes a WAV or Ogg Vorbis file image held in memory (through
// libsndfile), optionally mixed down to mono. Answers BASS_OK, or
// BASS_ERROR_FILE_FORMAT for anything that is not a complete sound of 1 or 2
// channels at 1 Hz to 192 kHz with at least one frame (empty, truncated or
// garbage images among them), or BASS_ERROR_MEMORY when the decoded sound
// would pass MAX_DECODED_BYTES.
class SoundFileDecoder
{
public:
    static constexpr std::size_t MAX_DECODED_BYTES = std::size_t(1) << 30;

    static int Decode(const void* pvData, std::size_t uiLength, bool bMono, DecodedSound& rkSound);
};

}  // namespace Bass
