#pragma once

#include <vector>

// Test signals for the sound tests: sound files made in memory, and
// measurements of interleaved stereo renders.
namespace SoundSignals {

// A sine of fFrequency Hz at amplitude fAmplitude, fSeconds long.
std::vector<float> Sine(float fFrequency, float fSeconds, int iRate, float fAmplitude = 0.5f);

// File images of mono samples at iRate: 16-bit PCM WAV, Ogg Vorbis.
std::vector<unsigned char> EncodeWav(const std::vector<float>& rkSamples, int iRate);
std::vector<unsigned char> EncodeOgg(const std::vector<float>& rkSamples, int iRate);

// A stereo render: frames of two floats.
struct Render
{
    int Rate = 0;
    std::vector<float> Frames;

    int GetFrameQuantity() const { return static_cast<int>(Frames.size() / 2); }
    // Root mean square of one channel (0 left, 1 right) over frames
    // [iFirst, iFirst + iCount), clipped to the render.
    double Rms(int iChannel, int iFirst, int iCount) const;
    double Rms(int iChannel) const { return Rms(iChannel, 0, GetFrameQuantity()); }
    // The frequency of a tone in the left plus right channel over the frames,
    // from the time between its first and last upward zero crossing.
    double Frequency(int iFirst, int iCount) const;
};

}  // namespace SoundSignals
