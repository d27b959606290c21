#pragma once

#include <AL/alc.h>

#include <chrono>
#include <memory>

namespace Bass {

// An OpenAL Soft device with its one context, current while the output
// lives: either the system's default output, mixed on OpenAL's own thread,
// or a loopback device that mixes into memory when Render is called, on the
// caller's thread. Its clock is the output's time in seconds: rendered frames
// over the rate for a loopback device, wall-clock time while running for the
// default one.
class AudioOutput
{
public:
    // Opens the output at iRate frames per second, stereo. Null, with
    // riError set to a library error code, when it cannot be opened.
    static std::unique_ptr<AudioOutput> Open(bool bLoopback, int iRate, int& riError);
    ~AudioOutput();

    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool IsLoopback() const { return m_bLoopback; }
    int GetRate() const { return m_iRate; }
    int GetMaxSources() const { return m_iMaxSources; }

    // Mixes iFrames interleaved stereo float frames (loopback only).
    void Render(float* afOut, int iFrames);

    // Pausing stops the clock and the mixing; resuming goes on.
    void SetRunning(bool bRunning);
    bool IsRunning() const { return m_bRunning; }

    double GetTime() const;

private:
    AudioOutput(ALCdevice* pkDevice, ALCcontext* pkContext, bool bLoopback, int iRate);

    ALCdevice* m_pkDevice;
    ALCcontext* m_pkContext;
    bool m_bLoopback;
    int m_iRate;
    int m_iMaxSources;
    bool m_bRunning;
    long long m_llRenderedFrames;
    std::chrono::steady_clock::time_point m_kRunningSince;
    double m_dRunTime;
};

}  // namespace Bass
