/*
 * Opens an OpenAL device and context, mixes into memory on request for a loopback device, and
 * keeps a clock that stands still while the output is paused. Open does all the work that can
 * fail, so an AudioOutput object always starts with a device and a current context, which its
 * destructor releases. Render and GetTime share the frame count for loopback; SetRunning and
 * GetTime share the start time and the summed run time for the default output.
 */
#include "platform/bass/AudioOutput.h"

#include "platform/bass/Bass.h"

#include <AL/al.h>
#include <AL/alext.h>

namespace Bass {

namespace {

constexpr int kMaxMonoSources = 448;
constexpr int kMaxStereoSources = 64;

struct LoopbackFunctions
{
    LPALCLOOPBACKOPENDEVICESOFT Open = nullptr;
    LPALCRENDERSAMPLESSOFT Render = nullptr;
};

const LoopbackFunctions& GetLoopbackFunctions()
{
    // Looked up once, at the first call. The null device asks about the library itself, as no
    // device is open yet. Without the extension both pointers stay null, which Open checks before
    // using them.
    static const LoopbackFunctions kFunctions = [] {
        LoopbackFunctions kFound;
        if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        {
            kFound.Open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
                alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
            kFound.Render =
                reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        }
        return kFound;
    }();
    return kFunctions;
}

void SetDevicePaused(ALCdevice* pkDevice, bool bPaused)
{
    if (!alcIsExtensionPresent(pkDevice, "ALC_SOFT_pause_device"))
        return;
    const char* acName = bPaused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
    // Pause and resume have the same signature, so one pointer type serves both names.
    auto oCall = reinterpret_cast<void(ALC_APIENTRY*)(ALCdevice*)>(alcGetProcAddress(pkDevice, acName));
    if (oCall)
        oCall(pkDevice);
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(bool bLoopback, int iRate, int& riError)
{
    const LoopbackFunctions& rkLoopback = GetLoopbackFunctions();
    if (bLoopback && (!rkLoopback.Open || !rkLoopback.Render))
    {
        riError = BASS_ERROR_DRIVER;
        return nullptr;
    }
    ALCdevice* pkDevice = bLoopback ? rkLoopback.Open(nullptr) : alcOpenDevice(nullptr);
    if (!pkDevice)
    {
        riError = BASS_ERROR_DRIVER;
        return nullptr;
    }

    // Plain stereo panning without head-related filters or a limiter, so
    // that what is measured is the mix itself.
    ALCint aiAttributes[] = {ALC_FREQUENCY,
                             iRate,
                             ALC_HRTF_SOFT,
                             ALC_FALSE,
                             ALC_OUTPUT_LIMITER_SOFT,
                             ALC_FALSE,
                             ALC_MONO_SOURCES,
                             kMaxMonoSources,
                             ALC_STEREO_SOURCES,
                             kMaxStereoSources,
                             bLoopback ? ALC_FORMAT_CHANNELS_SOFT : 0,
                             ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,
                             0};
    // For the default output the entry after the source counts is 0, which ends the list there, so
    // the sample format is read only for a loopback device.
    ALCcontext* pkContext = alcCreateContext(pkDevice, aiAttributes);
    if (!pkContext || !alcMakeContextCurrent(pkContext))
    {
        // The context may exist and still have failed to become current, so it is destroyed here,
        // before its device is closed.
        if (pkContext)
            alcDestroyContext(pkContext);
        alcCloseDevice(pkDevice);
        riError = BASS_ERROR_FORMAT;
        return nullptr;
    }
    // The distance model belongs to the context, so it can be set only once that is current.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    riError = BASS_OK;
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<AudioOutput>(new AudioOutput(pkDevice, pkContext, bLoopback, iRate));
}

AudioOutput::AudioOutput(ALCdevice* pkDevice, ALCcontext* pkContext, bool bLoopback, int iRate)
    : m_pkDevice(pkDevice), m_pkContext(pkContext), m_bLoopback(bLoopback), m_iRate(iRate),
      m_iMaxSources(kMaxMonoSources + kMaxStereoSources), m_bRunning(true), m_llRenderedFrames(0),
      m_kRunningSince(std::chrono::steady_clock::now()), m_dRunTime(0.0)
{
}

AudioOutput::~AudioOutput()
{
    // The context must be released as current before it is destroyed, and destroyed before its
    // device is closed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_pkContext);
    alcCloseDevice(m_pkDevice);
}

void AudioOutput::Render(float* afOut, int iFrames)
{
    if (!m_bLoopback || iFrames <= 0)
        return;
    if (!m_bRunning)
    {
        // While paused the buffer is filled with silence, two floats per frame, and the frame
        // count stays, so the clock stands still.
        for (int i = 0; i < 2 * iFrames; ++i)
            afOut[i] = 0.0f;
        return;
    }
    GetLoopbackFunctions().Render(m_pkDevice, afOut, iFrames);
    m_llRenderedFrames += iFrames;
}

void AudioOutput::SetRunning(bool bRunning)
{
    // A second pause in a row would otherwise add the same stretch to m_dRunTime again.
    if (bRunning == m_bRunning)
        return;
    // A loopback device needs no more than the flag, since Render tests it before it mixes or
    // counts frames.
    if (!m_bLoopback)
    {
        const auto kNow = std::chrono::steady_clock::now();
        if (bRunning)
            m_kRunningSince = kNow;
        else
            m_dRunTime += std::chrono::duration<double>(kNow - m_kRunningSince).count();
        SetDevicePaused(m_pkDevice, !bRunning);
    }
    m_bRunning = bRunning;
}

double AudioOutput::GetTime() const
{
    // 96000 frames rendered at a rate of 48000 give 2.0 seconds.
    if (m_bLoopback)
        return static_cast<double>(m_llRenderedFrames) / m_iRate;
    if (!m_bRunning)
        return m_dRunTime;
    // The finished stretches plus the current one: after running 3 seconds, pausing 5 and running
    // 2 more, the time is 5.
    return m_dRunTime + std::chrono::duration<double>(std::chrono::steady_clock::now() - m_kRunningSince).count();
}

}  // namespace Bass
