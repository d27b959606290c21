#pragma once

#include "base/core/String.h"
#include "base/core/THashTable.h"
#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Vector3.h"
#include "sound/AudioHub/ChannelInfo.h"
#include "sound/AudioHub/Listener.h"
#include "sound/AudioHub/LoaderFactory.h"
#include "sound/AudioHub/SourceInfo.h"

namespace Sound {

class Channel;
class Source;

// The abstract sound renderer: a record for every bound source and channel,
// sources loaded through the engine's loader factory, and once per Update the
// channels' requests and targets turned into calls of the backend operations
// that the plug-ins implement. Parameters are pushed at granularity ticks
// (every 0.2 s) and when a channel starts. Everything runs on the caller's
// thread.
//
// Walks over the tables go over a list of their keys taken before the walk,
// finding each record again, so a record unbound during the walk (a
// finished one-shot channel) ends nothing. At ticks, records that only the
// renderer still holds (a channel stopped and without a request, a source no
// channel uses) are unbound, so renderers that bind new copies of scenes do
// not grow.
class SoundRenderer
{
public:
    virtual ~SoundRenderer();

    SoundRenderer(const SoundRenderer&) = delete;
    SoundRenderer& operator=(const SoundRenderer&) = delete;

    virtual bool Init(int iDevice) = 0;
    virtual int GetDeviceCount() = 0;
    virtual Wm3::String GetDeviceName(int iDevice) = 0;
    virtual float GetCPUUtilisation() = 0;
    virtual void SetGlobalVolume(float fVolume) = 0;
    virtual void SetDeviceVolume(float fVolume) = 0;
    virtual void Bind(Channel* pkChannel);
    virtual void Bind(Source* pkSource);
    virtual void UnBind(Channel* pkChannel);
    virtual void UnBind(Source* pkSource);

protected:
    virtual bool IsAllocated(SourceInfo* pkInfo);
    virtual bool IsAllocated(ChannelInfo* pkInfo);
    virtual void DeAllocate(SourceInfo* pkInfo);
    virtual void DeAllocate(ChannelInfo* pkInfo);
    virtual bool Allocate(SourceInfo* pkInfo);
    virtual bool Allocate(ChannelInfo* pkInfo);
    virtual void SourceSetParams(SourceInfo* pkInfo, const float& rfVolume, const float& rfPan,
                                 const float& rfFrequency) = 0;
    virtual void SourceSet3dParams(SourceInfo* pkInfo, const float& rfMinDistance, const float& rfMaxDistance,
                                   const float& rfInsideAngle, const float& rfOutsideAngle,
                                   const float& rfOutsideVolume, const bool& rbMuteAtMax) = 0;
    virtual void SourceSetMaxPlaybacks(SourceInfo* pkInfo, const int& riMaxPlaybacks) = 0;
    virtual void SourceInitLoading(SourceInfo* pkInfo) = 0;
    virtual bool SourceIsLoaded(SourceInfo* pkInfo) = 0;
    virtual int SourceGetLengthBytes(SourceInfo* pkInfo) = 0;
    virtual void SourceApplyChanges(SourceInfo* pkInfo) = 0;
    virtual void LoadSampleFromMemory(SourceInfo* pkInfo, const unsigned char* aucData, unsigned int uiLength) = 0;
    virtual void LoadStreamFromMemory(SourceInfo* pkInfo, const unsigned char* aucData, unsigned int uiLength) = 0;
    virtual void ChannelSetParams(ChannelInfo* pkInfo, const float& rfVolume, const float& rfPan,
                                  const float& rfFrequency) = 0;
    virtual void ChannelSet3dParams(ChannelInfo* pkInfo, const float& rfMinDistance, const float& rfMaxDistance,
                                    const float& rfInsideAngle, const float& rfOutsideAngle,
                                    const float& rfOutsideVolume, const bool& rbMuteAtMax) = 0;
    virtual void ChannelSet3dPosition(ChannelInfo* pkInfo, const Wm3::Vector3<float>& rkPosition,
                                      const Wm3::Matrix3<float>& rkOrientation,
                                      const Wm3::Vector3<float>& rkVelocity) = 0;
    virtual void ChannelFrequencySlide(ChannelInfo* pkInfo, const int& riFrom, const int& riTo,
                                       const float& rfSeconds) = 0;
    virtual void ChannelVolumeSlide(ChannelInfo* pkInfo, const float& rfFrom, const float& rfTo,
                                    const float& rfSeconds) = 0;
    virtual void ChannelPanSlide(ChannelInfo* pkInfo, const float& rfFrom, const float& rfTo,
                                 const float& rfSeconds) = 0;
    virtual bool ChannelPlay(ChannelInfo* pkInfo, bool bLooped) = 0;
    virtual void ChannelStop(ChannelInfo* pkInfo) = 0;
    virtual void ChannelPause(ChannelInfo* pkInfo) = 0;
    virtual bool ChannelIsPlaying(ChannelInfo* pkInfo) = 0;
    virtual bool ChannelIsValid(ChannelInfo* pkInfo) = 0;
    virtual void ChannelSetPosition(ChannelInfo* pkInfo, unsigned int uiBytes) = 0;
    virtual int ChannelGetLengthBytes(ChannelInfo* pkInfo) = 0;
    virtual float ChannelGetLengthTime(ChannelInfo* pkInfo) = 0;
    virtual void ChannelApplyChanges(ChannelInfo* pkInfo) = 0;
    virtual void SetListener3dPosition(Listener* pkListener, const Wm3::Vector3<float>& rkPosition,
                                       const Wm3::Matrix3<float>& rkOrientation,
                                       const Wm3::Vector3<float>& rkVelocity) = 0;
    virtual void SetListener3dFactors(Listener* pkListener, const float& rfDistance, const float& rfRolloff,
                                      const float& rfDoppler) = 0;
    virtual void Finish() = 0;

public:
    virtual void Free() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;

    // ManageSources, then Render, with the application time in seconds.
    void Update(double dNow);
    void SetUpdateGranularity(float fSeconds) { m_dUpdateGranularity = fSeconds; }
    // Counted; null removes it (3D channels are then not placed).
    void SetListener(Listener* pkListener) { m_spkListener = pkListener; }
    Listener* GetListener() const { return m_spkListener; }
    // Every bound source is loaded (true for none).
    bool AllSourcesLoaded();

    int GetChannelRecordQuantity() const { return m_kChannels.GetQuantity(); }
    int GetSourceRecordQuantity() const { return m_kSources.GetQuantity(); }

protected:
    friend class SampleLoader;
    friend class SndStreamLoader;

    explicit SoundRenderer(LoaderFactory* pkLoaderFactory);

    bool HasRealSoundDevice() const { return m_bInitialised && m_bRealDevice; }
    void ManageSources();
    void Render(double dNow);

    ChannelInfo* FindChannelInfo(Channel* pkChannel) const;
    SourceInfo* FindSourceInfo(Source* pkSource) const;

    Wm3::THashTable<Channel*, ChannelInfo*> m_kChannels;
    Wm3::THashTable<Source*, SourceInfo*> m_kSources;
    Wm3::Pointer<Listener> m_spkListener;
    LoaderFactory* m_pkLoaderFactory;
    bool m_bInitialised;
    bool m_bHardwareSamples;
    int m_iOpenChannels;
    int m_iOpen3dChannels;
    int m_iFreeSampleSlots;
    int m_iFree3dSampleSlots;
    int m_iHardwareMemory;
    float m_fDistanceFactor;
    float m_fRolloffFactor;
    float m_fDopplerFactor;
    double m_dUpdateGranularity;
    double m_dLastTick;
    bool m_bRealDevice;
    bool m_bListenerChanged;
    double m_dRendererClock;

private:
    void StepChannel(ChannelInfo* pkInfo, bool bStarted);
    void CollectUnused();
    // Drops a loader that has finished (true) or failed (false, the source
    // is marked failed); false while it is still loading.
    bool TakeFinishedLoader(SourceInfo* pkInfo);
    void MarkLoadFailed(SourceInfo* pkInfo);

    // The time of the previous Render call, from which time-outs count down.
    double m_dPreviousRender;
    bool m_bRendered;
    Wm3::TArray<Channel*> m_kChannelWalk;
    Wm3::TArray<Source*> m_kSourceWalk;
};

}  // namespace Sound
