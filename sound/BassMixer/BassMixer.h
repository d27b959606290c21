#pragma once

#include "sound/AudioHub/SoundRenderer.h"
#include "sound/BassMixer/BassChannelInfo.h"
#include "sound/BassMixer/BassSourceInfo.h"

namespace Wm3 {
class LogCategory;
}

namespace Sound {

// What the two renderer plug-ins on the audio library (SpatialMixer and
// PanningMixer) share: the records with their handles, loading samples,
// taking, playing and giving back backend channels, the attribute calls
// with their conversions (volume x 100, pan x 100, seconds x 1000, all
// truncated; -1 and -101 for unchanged), the device report and the error
// texts, which carry the plug-in's name ("SpatialMixer::...").
//
// A plug-in is ready when it is initialised on a real device (not 0); most
// operations do nothing until then.
class BassMixer : public SoundRenderer
{
public:
    ~BassMixer() override;

    int GetDeviceCount() override;
    Wm3::String GetDeviceName(int iDevice) override;
    float GetCPUUtilisation() override;
    void SetGlobalVolume(float fVolume) override;
    void SetDeviceVolume(float fVolume) override;
    using SoundRenderer::Bind;
    void Bind(Channel* pkChannel) override;
    void Bind(Source* pkSource) override;
    void Free() override;
    void Start() override;
    void Stop() override;
    void Pause() override;

    // The device report: capabilities, memory, free slots, rates.
    void WriteDebugInfo();

    // Conversions to the audio library's units, truncated toward zero and
    // defined for any input.
    static int ToBassVolume(float fVolume);
    static int ToBassPan(float fPan);
    static int ToMilliseconds(float fSeconds);
    static int ToDegrees(float fRadians);

protected:
    // acName prefixes the log texts; pkLog is their category (null: none).
    BassMixer(LoaderFactory* pkLoaderFactory, const char* acName, const Wm3::LogCategory* pkLog);

    bool IsReady() const { return HasRealSoundDevice(); }

    // BASS_Init at iFrequency with 3D, the flags and the log lines; the
    // plug-in does the rest of its Init.
    bool InitBackend(int iDevice, DWORD uiFrequency);

    // The records the plug-in keeps.
    virtual BassSourceInfo* NewSourceInfo() = 0;
    virtual BassChannelInfo* NewChannelInfo() = 0;
    // The sample flags for a source in 3D mode or not.
    virtual DWORD GetSampleFlags(bool b3dMode) const = 0;
    // Called before BASS_ChannelPlay (which restarts unless the channel was
    // paused) and after it succeeded.
    virtual void BeforePlay(BassChannelInfo* pkInfo) = 0;
    virtual void AfterPlay(BassChannelInfo* pkInfo) = 0;
    // The text logged when no backend channel could be taken.
    virtual const char* GetReserveFailure() const = 0;

    bool IsAllocated(SourceInfo* pkInfo) override;
    bool IsAllocated(ChannelInfo* pkInfo) override;
    void DeAllocate(SourceInfo* pkInfo) override;
    void DeAllocate(ChannelInfo* pkInfo) override;
    bool Allocate(ChannelInfo* pkInfo) override;
    void SourceSetParams(SourceInfo*, const float&, const float&, const float&) override {}
    void SourceSetMaxPlaybacks(SourceInfo*, const int&) override {}
    void SourceInitLoading(SourceInfo*) override {}
    bool SourceIsLoaded(SourceInfo* pkInfo) override;
    int SourceGetLengthBytes(SourceInfo* pkInfo) override;
    void SourceApplyChanges(SourceInfo*) override {}
    void LoadSampleFromMemory(SourceInfo* pkInfo, const unsigned char* aucData, unsigned int uiLength) override;
    void LoadStreamFromMemory(SourceInfo*, const unsigned char*, unsigned int) override {}
    void ChannelSetParams(ChannelInfo* pkInfo, const float& rfVolume, const float& rfPan,
                          const float& rfFrequency) override;
    void ChannelPanSlide(ChannelInfo* pkInfo, const float& rfFrom, const float& rfTo, const float& rfSeconds) override;
    bool ChannelPlay(ChannelInfo* pkInfo, bool bLooped) override;
    void ChannelStop(ChannelInfo* pkInfo) override;
    void ChannelPause(ChannelInfo* pkInfo) override;
    bool ChannelIsPlaying(ChannelInfo* pkInfo) override;
    bool ChannelIsValid(ChannelInfo* pkInfo) override;
    void ChannelSetPosition(ChannelInfo* pkInfo, unsigned int uiBytes) override;
    int ChannelGetLengthBytes(ChannelInfo* pkInfo) override;
    float ChannelGetLengthTime(ChannelInfo* pkInfo) override;

    HCHANNEL SourceGetChannel(SourceInfo* pkInfo, bool bOnlyNew);
    HSAMPLE GetSampleHandle(SourceInfo* pkInfo) const;
    static HCHANNEL GetChannelHandle(ChannelInfo* pkInfo);

    // Log lines with the plug-in's category.
    void LogInfo(const char* acFormat, ...) const __attribute__((format(printf, 2, 3)));
    void LogError(const char* acFormat, ...) const __attribute__((format(printf, 2, 3)));

    const char* m_acName;
    const Wm3::LogCategory* m_pkLog;
    void* m_pvWindow;
};

}  // namespace Sound
