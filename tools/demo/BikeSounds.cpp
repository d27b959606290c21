/*
 * Computes the bike's sounds sample by sample instead of loading recordings. GetBikeSounds is the
 * table of nodes, files and loop flags, and MakeBikeSound picks the recipe for an entry by its
 * node name. The recipes are filtered noise, noise with a tone, or a short tone, each shaped by an
 * envelope over the share of the clip that has passed. The noise seeds are fixed, so a sound comes
 * out the same on each run.
 */
#include "tools/demo/BikeSounds.h"

#include <algorithm>
#include <cstring>

#include "base/random/Random.h"
#include "platform/wm3/math/Math.h"

namespace {

constexpr int kRate = 22050;
constexpr float kPi = Wm3::Mathf::PI;

// Noise smoothed by a one-pole low-pass (fSmoothing 0: white, near 1: dull),
// at a loudness, fSeconds long, shaped by an envelope of the time share.
template <class Envelope>
SoundClip Noise(unsigned int uiSeed, float fSeconds, float fSmoothing, float fLoudness, Envelope oEnvelope)
{
    // The length is cut to whole samples: 0.5 s at 22050 per second gives 11025.
    SoundClip kSound{kRate, std::vector<float>(static_cast<size_t>(fSeconds * kRate))};
    Wm3::Random kNoise(uiSeed);
    float fState = 0.0f;
    for (size_t i = 0; i < kSound.m_kSamples.size(); ++i)
    {
        const float fWhite = static_cast<float>(kNoise.GetDouble() * 2.0 - 1.0);
        // The two weights add up to 1, so the state never leaves the range of the white noise.
        // Strong smoothing also makes the noise quieter, which is why the grass, at 0.95, gets a
        // loudness of 1.5.
        fState = fSmoothing * fState + (1.0f - fSmoothing) * fWhite;
        const float fShare = static_cast<float>(i) / static_cast<float>(kSound.m_kSamples.size());
        kSound.m_kSamples[i] = fLoudness * fState * oEnvelope(fShare);
    }
    return kSound;
}

// Loops fade in and out over their first and last 5 %, so that the seam is
// quiet.
float LoopEnvelope(float fShare)
{
    // The first sample is 0, a share of 0.025 gives 0.5, and from 0.05 to 0.95 the value is capped
    // at 1.
    return std::min(1.0f, std::min(fShare, 1.0f - fShare) * 20.0f);
}

// Starts at full loudness, is down to a quarter halfway and runs out towards 0.
float Decay(float fShare)
{
    return (1.0f - fShare) * (1.0f - fShare);
}

SoundClip Hum(float fFrequency, float fSeconds)
{
    SoundClip kSound = Noise(31, fSeconds, 0.9f, 0.6f, LoopEnvelope);
    for (size_t i = 0; i < kSound.m_kSamples.size(); ++i)
    {
        const float fShare = static_cast<float>(i) / static_cast<float>(kSound.m_kSamples.size());
        // The tone shares the noise's envelope, so both are quiet at the seam. At 110 Hz one
        // second holds 110 whole periods, so the tone also meets itself in phase there.
        kSound.m_kSamples[i] +=
            0.3f * LoopEnvelope(fShare) * Wm3::Mathf::Sin(2.0f * kPi * fFrequency * static_cast<float>(i) / kRate);
    }
    return kSound;
}

SoundClip Click()
{
    // Whole-number division: 220 samples, about a hundredth of a second or 30 periods of the 3000
    // Hz tone.
    const size_t uiLength = kRate / 100;
    SoundClip kSound{kRate, std::vector<float>(uiLength)};
    for (size_t i = 0; i < uiLength; ++i)
    {
        const float fShare = static_cast<float>(i) / static_cast<float>(uiLength);
        kSound.m_kSamples[i] = 0.6f * Decay(fShare) * Wm3::Mathf::Sin(2.0f * kPi * 3000.0f * static_cast<float>(i) / kRate);
    }
    return kSound;
}

}  // namespace

const std::vector<BikeSound>& GetBikeSounds()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference and its entries.
    static const std::vector<BikeSound> s_kSounds{
        {"ground_offroad_node", "sounds/bike_offroad.wav", true},
        {"ground_grass_node", "sounds/bike_grass.wav", true},
        {"ground_street_node", "sounds/bike_street.wav", true},
        {"crash1_node", "sounds/bike_crash1.wav", false},
        {"crash2_node", "sounds/bike_crash2.wav", false},
        {"click_node", "sounds/bike_click.wav", false},
        {"breakslide_node", "sounds/bike_breakslide.wav", true},
        {"jump_node", "sounds/bike_jump.wav", false},
    };
    return s_kSounds;
}

SoundClip MakeBikeSound(const BikeSound& rkSound)
{
    // Only the node name decides; the loop flag is not read. An entry marked as looped in the
    // table therefore needs a recipe with LoopEnvelope here, and a name not tested below gets the
    // jump sound.
    const char* acNode = rkSound.m_acNode;
    if (std::strcmp(acNode, "ground_offroad_node") == 0)
        return Noise(21, 1.0f, 0.7f, 0.8f, LoopEnvelope);
    if (std::strcmp(acNode, "ground_grass_node") == 0)
        return Noise(22, 1.0f, 0.95f, 1.5f, LoopEnvelope);
    if (std::strcmp(acNode, "ground_street_node") == 0)
        return Hum(110.0f, 1.0f);
    if (std::strcmp(acNode, "crash1_node") == 0)
        return Noise(23, 0.6f, 0.5f, 0.9f, Decay);
    if (std::strcmp(acNode, "crash2_node") == 0)
        return Noise(24, 0.8f, 0.8f, 1.2f, Decay);
    if (std::strcmp(acNode, "click_node") == 0)
        return Click();
    if (std::strcmp(acNode, "breakslide_node") == 0)
        return Noise(25, 1.0f, 0.0f, 0.3f, LoopEnvelope);
    // The jump: air rushing up and away.
    return Noise(26, 0.5f, 0.6f, 0.8f, [](float fShare) { return Wm3::Mathf::Sin(kPi * fShare); });
}
