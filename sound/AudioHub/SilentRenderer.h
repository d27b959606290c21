/*
 * Answers every backend operation inline without touching any hardware. Commands have empty
 * bodies, while queries return fixed values that describe a backend where nothing is loaded, valid
 * or playing. Those answers have to agree with each other, so a change to one of them calls for a
 * look at the rest.
 */
#pragma once

#include "sound/AudioHub/SoundRenderer.h"

namespace Sound {

// The renderer of "none": it initialises without a device, so the core's
// passes never run; every backend operation does nothing and nothing is
// bound or loaded. Everything that uses sound runs, silently.
class SilentRenderer : public SoundRenderer
{
public:
    SilentRenderer();

    bool Init(int iDevice) override;
    // One device is reported, so a list built from the count has a single entry, and the name
    // below is the same for any index.
    int GetDeviceCount() override { return 1; }
    Wm3::String GetDeviceName(int) override { return "No sound"; }
    float GetCPUUtilisation() override { return 0.0f; }
    void SetGlobalVolume(float) override {}
    void SetDeviceVolume(float) override {}
    void Free() override {}
    void Start() override {}
    void Stop() override {}
    void Pause() override {}

protected:
    void SourceSetParams(SourceInfo*, const float&, const float&, const float&) override {}
    void SourceSet3dParams(SourceInfo*, const float&, const float&, const float&, const float&, const float&,
                           const bool&) override {}
    void SourceSetMaxPlaybacks(SourceInfo*, const int&) override {}
    void SourceInitLoading(SourceInfo*) override {}
    // Stays false even after LoadSampleFromMemory or LoadStreamFromMemory, since both drop the
    // bytes they are given.
    bool SourceIsLoaded(SourceInfo*) override { return false; }
    int SourceGetLengthBytes(SourceInfo*) override { return 0; }
    void SourceApplyChanges(SourceInfo*) override {}
    // The bytes are neither read nor kept, so the caller still owns its buffer.
    void LoadSampleFromMemory(SourceInfo*, const unsigned char*, unsigned int) override {}
    void LoadStreamFromMemory(SourceInfo*, const unsigned char*, unsigned int) override {}
    void ChannelSetParams(ChannelInfo*, const float&, const float&, const float&) override {}
    void ChannelSet3dParams(ChannelInfo*, const float&, const float&, const float&, const float&, const float&,
                            const bool&) override {}
    void ChannelSet3dPosition(ChannelInfo*, const Wm3::Vector3<float>&, const Wm3::Matrix3<float>&,
                              const Wm3::Vector3<float>&) override {}
    void ChannelFrequencySlide(ChannelInfo*, const int&, const int&, const float&) override {}
    void ChannelVolumeSlide(ChannelInfo*, const float&, const float&, const float&) override {}
    void ChannelPanSlide(ChannelInfo*, const float&, const float&, const float&) override {}
    // False says that no playback began, in keeping with ChannelIsPlaying and ChannelIsValid
    // below.
    bool ChannelPlay(ChannelInfo*, bool) override { return false; }
    void ChannelStop(ChannelInfo*) override {}
    void ChannelPause(ChannelInfo*) override {}
    bool ChannelIsPlaying(ChannelInfo*) override { return false; }
    bool ChannelIsValid(ChannelInfo*) override { return false; }
    void ChannelSetPosition(ChannelInfo*, unsigned int) override {}
    // Both lengths are zero, so code that divides by a length must test it first.
    int ChannelGetLengthBytes(ChannelInfo*) override { return 0; }
    float ChannelGetLengthTime(ChannelInfo*) override { return 0.0f; }
    void ChannelApplyChanges(ChannelInfo*) override {}
    void SetListener3dPosition(Listener*, const Wm3::Vector3<float>&, const Wm3::Matrix3<float>&,
                               const Wm3::Vector3<float>&) override {}
    void SetListener3dFactors(Listener*, const float&, const float&, const float&) override {}
    void Finish() override {}
};

}  // namespace Sound
