#pragma once

#include "platform/bass/AudioOutput.h"
#include "platform/bass/BassChannel.h"
#include "platform/bass/SoundFileDecoder.h"

#include <AL/al.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Bass {

// The state behind the library's C functions (Bass.h): the output, the
// samples and their channels, the listener, the volumes. One per process;
// every operation takes its lock and sets the calling thread's error code.
class BassLibrary
{
public:
    static BassLibrary& Get();

    // The calling thread's last error code.
    static int GetError();

    BOOL Init(int iDevice, DWORD uiFrequency, DWORD uiFlags);
    BOOL Free();
    BOOL SetOutputRunning(bool bRunning, bool bStopChannels);
    BOOL GetInfo(BASS_INFO* pkInfo);
    float GetCpu();
    BOOL SetConfig(DWORD uiOption, DWORD uiValue);
    BOOL SetVolume(DWORD uiVolume);

    HSAMPLE SampleLoad(const void* pvData, DWORD uiLength, DWORD uiMax, DWORD uiFlags);
    // Loading by file name is not offered: BASS_ERROR_FILE_OPEN.
    HSAMPLE RefuseFileName() { return Fail(BASS_ERROR_FILE_OPEN); }
    BOOL SampleFree(HSAMPLE hSample);
    BOOL SampleStop(HSAMPLE hSample);
    BOOL SampleGetInfo(HSAMPLE hSample, BASS_SAMPLE* pkInfo);
    BOOL SampleSetInfo(HSAMPLE hSample, const BASS_SAMPLE* pkInfo);
    HCHANNEL SampleGetChannel(HSAMPLE hSample);

    BOOL ChannelPlay(DWORD hChannel, bool bRestart);
    BOOL ChannelStop(DWORD hChannel);
    BOOL ChannelPause(DWORD hChannel);
    DWORD ChannelIsActive(DWORD hChannel);
    BOOL ChannelGetInfo(DWORD hChannel, BASS_CHANNELINFO* pkInfo);
    BOOL ChannelSetFlags(DWORD hChannel, DWORD uiFlags);
    BOOL ChannelSetAttributes(DWORD hChannel, int iFrequency, int iVolume, int iPan, DWORD uiTime, bool bSlide);
    BOOL ChannelGetAttributes(DWORD hChannel, DWORD* puiFrequency, DWORD* puiVolume, int* piPan);
    BOOL ChannelSetPosition(DWORD hChannel, QWORD ulPosition);
    QWORD ChannelGetPosition(DWORD hChannel);
    float ChannelBytes2Seconds(DWORD hChannel, QWORD ulPosition);
    BOOL ChannelSet3DAttributes(DWORD hChannel, float fMin, float fMax, int iInside, int iOutside, int iVolume);
    BOOL ChannelSet3DPosition(DWORD hChannel, const BASS_3DVECTOR* pkPosition, const BASS_3DVECTOR* pkFront,
                              const BASS_3DVECTOR* pkVelocity);
    BOOL Set3DPosition(const BASS_3DVECTOR* pkPosition, const BASS_3DVECTOR* pkVelocity,
                       const BASS_3DVECTOR* pkFront, const BASS_3DVECTOR* pkTop);
    BOOL Set3DFactors(float fDistance, float fRolloff, float fDoppler);
    void Apply3D();

    // The loopback device's mix (BassLoopback.h).
    bool RenderLoopback(float* afOut, int iFrames);
    int GetLoopbackRate();

private:
    struct Sample
    {
        DecodedSound Sound;
        ALuint Buffer = 0;
        BASS_SAMPLE Info{};
        std::vector<HCHANNEL> Channels;
    };

    struct Listener
    {
        BASS_3DVECTOR Position{0.0f, 0.0f, 0.0f};
        BASS_3DVECTOR Velocity{0.0f, 0.0f, 0.0f};
        BASS_3DVECTOR Front{0.0f, 0.0f, -1.0f};
        BASS_3DVECTOR Top{0.0f, 1.0f, 0.0f};
        float Distance = 1.0f;
        float Rolloff = 1.0f;
        float Doppler = 1.0f;
        bool Pending = false;
    };

    BassLibrary() = default;

    BOOL Fail(int iError);
    BOOL Succeed();
    Sample* FindSample(HSAMPLE hSample);
    // The channel, or null (error HANDLE) when there is none or it has ended
    // (an ended channel is freed here).
    BassChannel* FindChannel(DWORD hChannel);
    void FreeChannel(DWORD hChannel);
    void FreeChannels(Sample& rkSample);
    void FreeEndedChannels(Sample& rkSample);
    int CountLiveChannels();
    // Moves every slide to the output's time; true while one runs.
    bool AdvanceSlides();
    void RunSlideThread();
    void StopSlideThread();

    std::mutex m_kLock;
    std::unique_ptr<AudioOutput> m_pkOutput;
    int m_iDevice = 0;
    DWORD m_uiInitFlags = 0;
    std::map<HSAMPLE, Sample> m_kSamples;
    std::map<HCHANNEL, BassChannel> m_kChannels;
    DWORD m_uiNextHandle = 0;
    Listener m_kListener;
    int m_iGlobalVolume = 100;
    double m_dCpu = 0.0;
    std::thread m_kSlideThread;
    std::atomic<bool> m_bSlideThreadRunning{false};
};

}  // namespace Bass
