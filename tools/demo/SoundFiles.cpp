#include "tools/demo/SoundFiles.h"

#include <vector>

#include "base/random/Random.h"
#include "platform/wm3/math/Math.h"
#include "tools/demo/BikeSounds.h"
#include "tools/demo/OggVorbisEncoding.h"
#include "tools/demo/WavEncoding.h"

namespace {

constexpr int kRate = 22050;
constexpr float kPi = Wm3::Mathf::PI;

// A piece of music: a chord per bar, four beats to the bar.
struct Song
{
    float m_fBeatsPerMinute;
    // Per bar: the chord's root and two more notes, in semitones from A 220 Hz.
    std::vector<std::vector<int>> m_kChords;
    unsigned int m_uiSeed;
    int m_iSerial;
};

float NoteFrequency(int iSemitones)
{
    return 220.0f * Wm3::Mathf::Pow(2.0f, static_cast<float>(iSemitones) / 12.0f);
}

// Adds a note from sample iStart for iLength samples: a sine with its
// octave, fading out quadratically.
void AddNote(std::vector<float>& rkSamples, size_t uiStart, size_t uiLength, float fFrequency, float fLoudness)
{
    for (size_t i = 0; i < uiLength && uiStart + i < rkSamples.size(); ++i)
    {
        const float fTime = static_cast<float>(i) / kRate;
        const float fFade = 1.0f - static_cast<float>(i) / static_cast<float>(uiLength);
        const float fPhase = 2.0f * kPi * fFrequency * fTime;
        rkSamples[uiStart + i] +=
            fLoudness * fFade * fFade * (Wm3::Mathf::Sin(fPhase) + 0.3f * Wm3::Mathf::Sin(2.0f * fPhase));
    }
}

SoundClip Compose(const Song& rkSong)
{
    const size_t uiBeat = static_cast<size_t>(60.0f / rkSong.m_fBeatsPerMinute * kRate);
    SoundClip kSound{kRate, std::vector<float>(4 * uiBeat * rkSong.m_kChords.size(), 0.0f)};
    Wm3::Random kNoise(rkSong.m_uiSeed);
    for (size_t uiBar = 0; uiBar < rkSong.m_kChords.size(); ++uiBar)
    {
        const std::vector<int>& rkChord = rkSong.m_kChords[uiBar];
        for (size_t uiBeatOfBar = 0; uiBeatOfBar < 4; ++uiBeatOfBar)
        {
            const size_t uiStart = (4 * uiBar + uiBeatOfBar) * uiBeat;
            // Bass on every beat, the chord on the first and third, a noise
            // tick on every half beat.
            AddNote(kSound.m_kSamples, uiStart, uiBeat, NoteFrequency(rkChord[0] - 12), 0.25f);
            if (uiBeatOfBar % 2 == 0)
            {
                for (int iNote : rkChord)
                    AddNote(kSound.m_kSamples, uiStart, 2 * uiBeat, NoteFrequency(iNote), 0.1f);
            }
            for (size_t uiHalf = 0; uiHalf < 2; ++uiHalf)
            {
                const size_t uiTick = uiStart + uiHalf * uiBeat / 2;
                const size_t uiTickLength = uiBeat / 8;
                for (size_t i = 0; i < uiTickLength; ++i)
                {
                    const float fFade = 1.0f - static_cast<float>(i) / static_cast<float>(uiTickLength);
                    kSound.m_kSamples[uiTick + i] += 0.06f * fFade * fFade * static_cast<float>(kNoise.GetDouble() - 0.5);
                }
            }
        }
    }
    return kSound;
}

// A short metallic click: a 2 kHz tone and a burst of noise, both dying
// away within 30 ms.
SoundClip MakeClick()
{
    const size_t uiLength = kRate * 3 / 100;
    SoundClip kSound{kRate, std::vector<float>(uiLength)};
    Wm3::Random kNoise(7);
    for (size_t i = 0; i < uiLength; ++i)
    {
        const float fFade = 1.0f - static_cast<float>(i) / static_cast<float>(uiLength);
        const float fTime = static_cast<float>(i) / kRate;
        kSound.m_kSamples[i] = 0.5f * fFade * fFade * fFade * Wm3::Mathf::Sin(2.0f * kPi * 2000.0f * fTime) +
                               0.3f * fFade * fFade * fFade * fFade * fFade * fFade * static_cast<float>(kNoise.GetDouble() - 0.5);
    }
    return kSound;
}

}  // namespace

bool AddSoundFiles(DemoFiles& rkFiles)
{
    // A minor and D minor progressions, four bars each.
    const Song kRace{132.0f, {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}, 11, 1};
    const Song kMenu{90.0f, {{5, 8, 12}, {1, 5, 8}, {-4, 0, 3}, {3, 7, 10}}, 12, 2};
    const std::vector<unsigned char> kRaceMusic = EncodeOggVorbis(Compose(kRace), 0.0f, kRace.m_iSerial);
    const std::vector<unsigned char> kMenuMusic = EncodeOggVorbis(Compose(kMenu), 0.0f, kMenu.m_iSerial);
    for (const BikeSound& rkSound : GetBikeSounds())
    {
        if (!rkFiles.Add(rkSound.m_acPath, EncodeWav(MakeBikeSound(rkSound))))
            return false;
    }
    return !kRaceMusic.empty() && !kMenuMusic.empty() && rkFiles.Add("sounds/schaltclick.wav", EncodeWav(MakeClick())) &&
           rkFiles.Add("sounds/tastes_like_burning_60.ogg", kRaceMusic) &&
           rkFiles.Add("sounds/low_down_60_loop.ogg", kMenuMusic);
}
