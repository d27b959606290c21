/*
 * Keeps the state behind the sound calls: one open output, a map of samples that own OpenAL
 * buffers and a map of channels that own sources. Calls that touch this state take m_kLock, look
 * up their handle, do the work and leave a result in the calling thread's error code; the helpers
 * they share expect the lock to be held already. Channels that played to their end are not freed
 * at that moment but when a later call looks them up or counts them. Slides are moved by a
 * background thread on the default device and by RenderLoopback on the loopback device. 3D
 * settings are stored with a pending flag until Apply3D pushes them.
 */
#include "platform/bass/BassLibrary.h"

#include <algorithm>
#include <chrono>

namespace Bass {

namespace {

// One code per thread, so a failure on one thread does not overwrite the result another thread is
// about to read.
thread_local int tl_iError = BASS_OK;

constexpr int kMinFrequency = 100;
constexpr int kMaxFrequency = 100000;
constexpr double kSpeedOfSound = 343.3;
// The loopback mix advances in steps of at most this many frames, and of
// this many while a slide runs.
constexpr int kStepFrames = 1024;
// At 44100 Hz this is about 1.5 ms of sound, against about 23 ms for a full step.
constexpr int kSlideStepFrames = 64;

}  // namespace

// The static local is built on the first call, and the language makes that safe when several
// threads arrive together.
BassLibrary& BassLibrary::Get()
{
    static BassLibrary s_kLibrary;
    return s_kLibrary;
}

int BassLibrary::GetError()
{
    return tl_iError;
}

// The 0 serves callers as false, as a null handle and, in ChannelIsActive, as the same number as
// BASS_ACTIVE_STOPPED, where only the error code tells the two apart.
BOOL BassLibrary::Fail(int iError)
{
    tl_iError = iError;
    return 0;
}

BOOL BassLibrary::Succeed()
{
    tl_iError = BASS_OK;
    return 1;
}

// Opens one output at a time; a second call fails until Free has run. Listener, global volume and
// CPU figure start afresh, but the handle counter does not, so handles from an earlier session are
// not given out again until the counter wraps.
BOOL BassLibrary::Init(int iDevice, DWORD uiFrequency, DWORD uiFlags)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    if (m_pkOutput)
        return Fail(BASS_ERROR_ALREADY);
    if (iDevice < BASS_DEVICE_NO_SOUND || iDevice > BASS_DEVICE_LOOPBACK)
        return Fail(BASS_ERROR_DEVICE);
    if (uiFrequency < 8000 || uiFrequency > 192000)
        return Fail(BASS_ERROR_FORMAT);
    int iError = BASS_OK;
    // The no-sound device is a loopback device that nobody renders: nothing
    // is heard and its clock stands still.
    m_pkOutput = AudioOutput::Open(iDevice != BASS_DEVICE_DEFAULT, static_cast<int>(uiFrequency), iError);
    if (!m_pkOutput)
        return Fail(iError);
    m_iDevice = iDevice;
    m_uiInitFlags = uiFlags;
    m_kListener = Listener();
    m_iGlobalVolume = 100;
    m_dCpu = 0.0;
    alSpeedOfSound(static_cast<float>(kSpeedOfSound));
    alDopplerFactor(1.0f);
    if (!m_pkOutput->IsLoopback())
    {
        // The flag must be set before the thread starts, or its loop could end at once. The thread
        // then waits for m_kLock until this call returns.
        m_bSlideThreadRunning = true;
        m_kSlideThread = std::thread([this] { RunSlideThread(); });
    }
    return Succeed();
}

// Moves slides in steps of about 5 ms. The inner scope releases the lock before the sleep, so that
// other calls are not held up for the whole pause.
void BassLibrary::RunSlideThread()
{
    while (m_bSlideThreadRunning)
    {
        {
            std::lock_guard<std::mutex> kGuard(m_kLock);
            AdvanceSlides();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Must be called without m_kLock held: the thread takes that lock in its loop, so joining it under
// the lock could wait forever. With no thread running this does nothing.
void BassLibrary::StopSlideThread()
{
    m_bSlideThreadRunning = false;
    if (m_kSlideThread.joinable())
        m_kSlideThread.join();
}

// Joins the slide thread before taking the lock, then tears down in order of dependence: sources
// first, because OpenAL refuses to delete a buffer still attached to one, then buffers, and the
// output last, because the OpenAL calls need its context.
BOOL BassLibrary::Free()
{
    StopSlideThread();
    std::lock_guard<std::mutex> kGuard(m_kLock);
    if (!m_pkOutput)
        return Fail(BASS_ERROR_NOT_INITIALISED);
    for (auto& rkEntry : m_kChannels)
    {
        alSourceStop(rkEntry.second.Source);
        alDeleteSources(1, &rkEntry.second.Source);
    }
    m_kChannels.clear();
    for (auto& rkEntry : m_kSamples)
        alDeleteBuffers(1, &rkEntry.second.Buffer);
    m_kSamples.clear();
    m_pkOutput.reset();
    return Succeed();
}

// Starts or halts the output. With bStopChannels, the channels now playing are paused and marked
// so; they stay paused when the output runs again, until ChannelPlay is called for them.
BOOL BassLibrary::SetOutputRunning(bool bRunning, bool bStopChannels)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    if (!m_pkOutput)
        return Fail(BASS_ERROR_NOT_INITIALISED);
    if (bStopChannels)
    {
        for (auto& rkEntry : m_kChannels)
        {
            if (rkEntry.second.Started && !rkEntry.second.Paused && !rkEntry.second.HasEnded())
            {
                alSourcePause(rkEntry.second.Source);
                rkEntry.second.Paused = true;
            }
        }
    }
    m_pkOutput->SetRunning(bRunning);
    return Succeed();
}

BOOL BassLibrary::GetInfo(BASS_INFO* pkInfo)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    if (!m_pkOutput)
        return Fail(BASS_ERROR_NOT_INITIALISED);
    if (!pkInfo)
        return Fail(BASS_ERROR_PARAMETER);
    // Counting also frees ended channels, so their slots show up as free here. 2D and 3D channels
    // draw on the same sources, hence the same number twice: with 64 sources and 10 live channels
    // both fields say 54.
    const DWORD uiFree = static_cast<DWORD>(std::max(0, m_pkOutput->GetMaxSources() - CountLiveChannels()));
    *pkInfo = BASS_INFO{BASS_CAPS_MONO | BASS_CAPS_STEREO | BASS_CAPS_16BIT, 0, 0, uiFree, uiFree,
                        static_cast<DWORD>(kMinFrequency), static_cast<DWORD>(kMaxFrequency), 0};
    return Succeed();
}

// The figure is measured by RenderLoopback and reset by Init, so it stays 0 on devices that are
// not rendered that way.
float BassLibrary::GetCpu()
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    tl_iError = BASS_OK;
    return static_cast<float>(m_dCpu);
}

// Needs no open device, but Init sets the volume back to 100. The global volume is multiplied into
// the gain of each source, so existing channels must be pushed again to hear the change.
BOOL BassLibrary::SetConfig(DWORD uiOption, DWORD uiValue)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    if (uiOption != BASS_CONFIG_SAMPLE_VOLUME || uiValue > 100)
        return Fail(BASS_ERROR_PARAMETER);
    m_iGlobalVolume = static_cast<int>(uiValue);
    for (auto& rkEntry : m_kChannels)
        rkEntry.second.ApplyPlayback(m_iGlobalVolume);
    return Succeed();
}

BOOL BassLibrary::SetVolume(DWORD uiVolume)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    if (!m_pkOutput)
        return Fail(BASS_ERROR_NOT_INITIALISED);
    if (uiVolume > 100)
        return Fail(BASS_ERROR_PARAMETER);
    // The listener's gain scales the whole mix on top of the channel gains, so no channel needs an
    // update.
    alListenerf(AL_GAIN, static_cast<float>(uiVolume) / 100.0f);
    return Succeed();
}

// Decodes the image, copies the PCM into an OpenAL buffer and records the defaults that new
// channels take over. The cheap checks come before the decoding, and the sample enters the map
// only once its buffer is filled.
HSAMPLE BassLibrary::SampleLoad(const void* pvData, DWORD uiLength, DWORD uiMax, DWORD uiFlags)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    if (!m_pkOutput)
        return Fail(BASS_ERROR_NOT_INITIALISED);
    if (uiMax < 1 || uiMax > 65535)
        return Fail(BASS_ERROR_PARAMETER);
    if ((uiFlags & BASS_FLAG_3D) && !(m_uiInitFlags & BASS_FLAG_INIT_3D))
        return Fail(BASS_ERROR_NO_3D);

    Sample kSample;
    // OpenAL places only mono sounds in space: 3D samples are mixed down.
    const bool bMono = (uiFlags & (BASS_FLAG_MONO | BASS_FLAG_3D)) != 0;
    const int iDecoded = SoundFileDecoder::Decode(pvData, uiLength, bMono, kSample.Sound);
    if (iDecoded != BASS_OK)
        return Fail(iDecoded);

    // Clears an error left by earlier calls, so that the check below speaks for these buffer calls
    // alone.
    alGetError();
    alGenBuffers(1, &kSample.Buffer);
    // Bytes of 16-bit PCM after any mixing down: one second of 44100 Hz stereo is 176400 bytes,
    // the same sound in mono 88200. This becomes the sample's Length.
    const size_t uiBytes = kSample.Sound.Samples.size() * sizeof(std::int16_t);
    alBufferData(kSample.Buffer, kSample.Sound.Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 kSample.Sound.Samples.data(), static_cast<ALsizei>(uiBytes), kSample.Sound.Rate);
    if (alGetError() != AL_NO_ERROR)
    {
        alDeleteBuffers(1, &kSample.Buffer);
        return Fail(BASS_ERROR_MEMORY);
    }
    kSample.Info = BASS_SAMPLE{static_cast<DWORD>(kSample.Sound.Rate),
                               100,
                               0,
                               uiFlags,
                               static_cast<DWORD>(uiBytes),
                               uiMax,
                               1.0f,
                               10000.0f,
                               360,
                               360,
                               100};
    // Samples and channels share one counter, so a sample's handle does not double as a channel's.
    const HSAMPLE hSample = ++m_uiNextHandle;
    m_kSamples.emplace(hSample, std::move(kSample));
    tl_iError = BASS_OK;
    return hSample;
}

// The pointer leads into the map, so it is good only under the lock and until the sample is
// erased.
BassLibrary::Sample* BassLibrary::FindSample(HSAMPLE hSample)
{
    auto kFound = m_kSamples.find(hSample);
    return kFound == m_kSamples.end() ? nullptr : &kFound->second;
}

BOOL BassLibrary::SampleFree(HSAMPLE hSample)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    Sample* pkSample = FindSample(hSample);
    if (!pkSample)
        return Fail(BASS_ERROR_HANDLE);
    // The channels go first, since their sources still hold the buffer deleted next. After the
    // erase below pkSample must not be used.
    FreeChannels(*pkSample);
    alDeleteBuffers(1, &pkSample->Buffer);
    m_kSamples.erase(hSample);
    return Succeed();
}

// Stopping a channel means freeing it, so the handles of this sample's channels become invalid,
// while the sample stays loaded with its full number of slots open again.
BOOL BassLibrary::SampleStop(HSAMPLE hSample)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    Sample* pkSample = FindSample(hSample);
    if (!pkSample)
        return Fail(BASS_ERROR_HANDLE);
    FreeChannels(*pkSample);
    return Succeed();
}

BOOL BassLibrary::SampleGetInfo(HSAMPLE hSample, BASS_SAMPLE* pkInfo)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    Sample* pkSample = FindSample(hSample);
    if (!pkSample)
        return Fail(BASS_ERROR_HANDLE);
    if (!pkInfo)
        return Fail(BASS_ERROR_PARAMETER);
    *pkInfo = pkSample->Info;
    return Succeed();
}

// Changes what SampleGetChannel copies from now on. Channels already made keep their own values,
// and a lower Max does not stop them; it just blocks new ones until enough have gone.
BOOL BassLibrary::SampleSetInfo(HSAMPLE hSample, const BASS_SAMPLE* pkInfo)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    Sample* pkSample = FindSample(hSample);
    if (!pkSample)
        return Fail(BASS_ERROR_HANDLE);
    if (!pkInfo)
        return Fail(BASS_ERROR_PARAMETER);
    // The decoded data fixes the length; everything else is a default for
    // channels made later, kept in range.
    BASS_SAMPLE& rkInfo = pkSample->Info;
    // The wide type holds both the unsigned input and the int limits: 4000000000 becomes 100000
    // rather than turning negative and ending up at 100.
    rkInfo.Frequency = static_cast<DWORD>(std::clamp<long long>(pkInfo->Frequency, kMinFrequency, kMaxFrequency));
    rkInfo.Volume = std::min<DWORD>(pkInfo->Volume, 100);
    rkInfo.Pan = std::clamp(pkInfo->Pan, -100, 100);
    rkInfo.Flags = pkInfo->Flags;
    rkInfo.Max = std::clamp<DWORD>(pkInfo->Max, 1, 65535);
    rkInfo.MinDistance = std::max(0.0f, pkInfo->MinDistance);
    // Compared with the minimum just stored, so the range cannot be inverted: a minimum of 50 with
    // a maximum of 10 gives 50 for both.
    rkInfo.MaxDistance = std::max(rkInfo.MinDistance, pkInfo->MaxDistance);
    rkInfo.InsideAngle = std::min<DWORD>(pkInfo->InsideAngle, 360);
    rkInfo.OutsideAngle = std::min<DWORD>(pkInfo->OutsideAngle, 360);
    rkInfo.OutsideVolume = std::min<DWORD>(pkInfo->OutsideVolume, 100);
    return Succeed();
}

// Removes a channel's source, its entry in the sample's list and its map entry together, which
// keeps list and map in step. The map entry goes last because the steps before it still read from
// it. An unknown handle is ignored; pointers to the channel are dead afterwards.
void BassLibrary::FreeChannel(DWORD hChannel)
{
    auto kFound = m_kChannels.find(hChannel);
    if (kFound == m_kChannels.end())
        return;
    alSourceStop(kFound->second.Source);
    alDeleteSources(1, &kFound->second.Source);
    if (Sample* pkSample = FindSample(kFound->second.Sample))
        std::erase(pkSample->Channels, hChannel);
    m_kChannels.erase(kFound);
}

void BassLibrary::FreeChannels(Sample& rkSample)
{
    // Works on a copy, because FreeChannel erases from the sample's own list and would upset a
    // loop over it.
    const std::vector<HCHANNEL> kChannels = rkSample.Channels;
    for (HCHANNEL hChannel : kChannels)
        FreeChannel(hChannel);
}

// Gives back the slots of channels that ran out. Channels never played, or paused, have not ended
// and go on counting against the limits.
void BassLibrary::FreeEndedChannels(Sample& rkSample)
{
    const std::vector<HCHANNEL> kChannels = rkSample.Channels;
    for (HCHANNEL hChannel : kChannels)
    {
        auto kFound = m_kChannels.find(hChannel);
        if (kFound != m_kChannels.end() && kFound->second.HasEnded())
            FreeChannel(hChannel);
    }
}

// Not a plain count: it frees the ended channels of all samples on the way, so pointers to
// channels should not be held across it.
int BassLibrary::CountLiveChannels()
{
    int iLive = 0;
    for (auto& rkEntry : m_kSamples)
    {
        FreeEndedChannels(rkEntry.second);
        iLive += static_cast<int>(rkEntry.second.Channels.size());
    }
    return iLive;
}

// Makes a channel if three limits allow it: the sample's Max, the device's number of sources and
// OpenAL's own answer to alGenSources. A sample that is found implies an open output, since Free
// clears the samples, so m_pkOutput needs no check.
HCHANNEL BassLibrary::SampleGetChannel(HSAMPLE hSample)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    Sample* pkSample = FindSample(hSample);
    if (!pkSample)
        return Fail(BASS_ERROR_HANDLE);
    // Ended playbacks must go before the size is compared: with Max 2, one channel playing and one
    // ended, a new one still fits.
    FreeEndedChannels(*pkSample);
    if (pkSample->Channels.size() >= pkSample->Info.Max)
        return Fail(BASS_ERROR_NO_CHANNEL);
    if (CountLiveChannels() >= m_pkOutput->GetMaxSources())
        return Fail(BASS_ERROR_NO_CHANNEL);

    BassChannel kChannel;
    alGetError();
    alGenSources(1, &kChannel.Source);
    if (alGetError() != AL_NO_ERROR)
        return Fail(BASS_ERROR_NO_CHANNEL);
    // The channel takes a copy of the defaults, so a later SampleSetInfo does not reach it. Its
    // rate comes from the decoded data instead, as pitch is worked out against that.
    const BASS_SAMPLE& rkInfo = pkSample->Info;
    kChannel.Sample = hSample;
    kChannel.DataRate = pkSample->Sound.Rate;
    kChannel.DataChannels = pkSample->Sound.Channels;
    kChannel.Length = rkInfo.Length;
    kChannel.Flags = rkInfo.Flags;
    kChannel.Frequency = rkInfo.Frequency;
    kChannel.Volume = rkInfo.Volume;
    kChannel.Pan = rkInfo.Pan;
    kChannel.MinDistance = rkInfo.MinDistance;
    kChannel.MaxDistance = rkInfo.MaxDistance;
    kChannel.InsideAngle = static_cast<int>(rkInfo.InsideAngle);
    kChannel.OutsideAngle = static_cast<int>(rkInfo.OutsideAngle);
    kChannel.OutsideVolume = static_cast<int>(rkInfo.OutsideVolume);
    alSourcei(kChannel.Source, AL_BUFFER, static_cast<ALint>(pkSample->Buffer));
    // Pushed before the handle is given out, so the first play already has the right sound. The 3D
    // defaults go straight to the source too, without waiting for Apply3D.
    kChannel.ApplyPlayback(m_iGlobalVolume);
    if (kChannel.Is3d())
        kChannel.Apply3d(m_kListener.Rolloff);

    const HCHANNEL hChannel = ++m_uiNextHandle;
    pkSample->Channels.push_back(hChannel);
    // From here the map's copy owns the source; the local one is just dropped.
    m_kChannels.emplace(hChannel, kChannel);
    tl_iError = BASS_OK;
    return hChannel;
}

// Looks a channel up and frees it if it has played to its end. Callers therefore report
// BASS_ERROR_HANDLE for a finished channel, just as for a handle that never existed.
BassChannel* BassLibrary::FindChannel(DWORD hChannel)
{
    auto kFound = m_kChannels.find(hChannel);
    if (kFound == m_kChannels.end())
        return nullptr;
    if (kFound->second.HasEnded())
    {
        FreeChannel(hChannel);
        return nullptr;
    }
    return &kFound->second;
}

BOOL BassLibrary::ChannelPlay(DWORD hChannel, bool bRestart)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    BassChannel* pkChannel = FindChannel(hChannel);
    if (!pkChannel)
        return Fail(BASS_ERROR_HANDLE);
    if (!m_pkOutput->IsRunning())
        return Fail(BASS_ERROR_NOT_STARTED);
    // Rewinding sends the source back to its start; without it a paused source goes on from where
    // it was.
    if (bRestart)
        alSourceRewind(pkChannel->Source);
    alSourcePlay(pkChannel->Source);
    // Set after the play call, since HasEnded starts trusting the source's state once this is
    // true.
    pkChannel->Started = true;
    pkChannel->Paused = false;
    return Succeed();
}

BOOL BassLibrary::ChannelStop(DWORD hChannel)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    // Searches the map directly instead of through FindChannel, so stopping a channel that has
    // just ended by itself succeeds rather than failing with a bad handle.
    if (m_kChannels.find(hChannel) == m_kChannels.end())
        return Fail(BASS_ERROR_HANDLE);
    FreeChannel(hChannel);
    return Succeed();
}

BOOL BassLibrary::ChannelPause(DWORD hChannel)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    BassChannel* pkChannel = FindChannel(hChannel);
    if (!pkChannel)
        return Fail(BASS_ERROR_HANDLE);
    alSourcePause(pkChannel->Source);
    pkChannel->Paused = true;
    return Succeed();
}

DWORD BassLibrary::ChannelIsActive(DWORD hChannel)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    BassChannel* pkChannel = FindChannel(hChannel);
    if (!pkChannel)
        return Fail(BASS_ERROR_HANDLE);
    tl_iError = BASS_OK;
    // Checked before Paused, because ChannelPause sets that flag even on a channel that was never
    // played.
    if (!pkChannel->Started)
        return BASS_ACTIVE_STOPPED;
    return pkChannel->Paused ? BASS_ACTIVE_PAUSED : BASS_ACTIVE_PLAYING;
}

// Reports the rate of the decoded data, not the frequency the channel is currently set to.
BOOL BassLibrary::ChannelGetInfo(DWORD hChannel, BASS_CHANNELINFO* pkInfo)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    BassChannel* pkChannel = FindChannel(hChannel);
    if (!pkChannel)
        return Fail(BASS_ERROR_HANDLE);
    if (!pkInfo)
        return Fail(BASS_ERROR_PARAMETER);
    *pkInfo = BASS_CHANNELINFO{static_cast<DWORD>(pkChannel->DataRate), static_cast<DWORD>(pkChannel->DataChannels),
                               pkChannel->Flags};
    return Succeed();
}

BOOL BassLibrary::ChannelSetFlags(DWORD hChannel, DWORD uiFlags)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    BassChannel* pkChannel = FindChannel(hChannel);
    if (!pkChannel)
        return Fail(BASS_ERROR_HANDLE);
    // Only the loop flag can change on a channel; the rest is the sample's.
    pkChannel->Flags = (pkChannel->Flags & ~BASS_FLAG_LOOP) | (uiFlags & BASS_FLAG_LOOP);
    // Takes effect on a playing source at once. A looping source does not stop by itself, so
    // clearing the flag is what lets it run out and be freed.
    pkChannel->ApplyPlayback(m_iGlobalVolume);
    return Succeed();
}

// Serves both setting and sliding: setting is a slide of no duration, which also replaces a slide
// under way. A sentinel (-1, or -101 for pan) leaves that attribute and its slide alone. With 500
// as uiTime and bSlide true the slide lasts 0.5 s on the output's clock.
BOOL BassLibrary::ChannelSetAttributes(DWORD hChannel, int iFrequency, int iVolume, int iPan, DWORD uiTime,
                                       bool bSlide)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    BassChannel* pkChannel = FindChannel(hChannel);
    if (!pkChannel)
        return Fail(BASS_ERROR_HANDLE);
    const double dNow = m_pkOutput->GetTime();
    const double dDuration = bSlide ? uiTime / 1000.0 : 0.0;
    if (iFrequency != -1)
    {
        // Frequency 0 means the data's own rate; other values are clamped, so 50 becomes 100.
        const double dTarget = iFrequency == 0 ? pkChannel->DataRate : std::clamp(iFrequency, kMinFrequency, kMaxFrequency);
        pkChannel->FrequencySlide.Start(pkChannel->Frequency, dTarget, dNow, dDuration);
    }
    if (iVolume != -1)
        pkChannel->VolumeSlide.Start(pkChannel->Volume, std::clamp(iVolume, 0, 100), dNow, dDuration);
    if (iPan != -101)
        pkChannel->PanSlide.Start(pkChannel->Pan, std::clamp(iPan, -100, 100), dNow, dDuration);
    // Brings the values up to this moment and pushes them now, so a plain set does not wait for
    // the next slide step.
    pkChannel->AdvanceSlides(dNow);
    pkChannel->ApplyPlayback(m_iGlobalVolume);
    return Succeed();
}

// Gives the values as of the last slide step, rounded to whole numbers. Null pointers are skipped.
BOOL BassLibrary::ChannelGetAttributes(DWORD hChannel, DWORD* puiFrequency, DWORD* puiVolume, int* piPan)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    BassChannel* pkChannel = FindChannel(hChannel);
    if (!pkChannel)
        return Fail(BASS_ERROR_HANDLE);
    if (puiFrequency)
        *puiFrequency = static_cast<DWORD>(pkChannel->Frequency + 0.5);
    if (puiVolume)
        *puiVolume = static_cast<DWORD>(pkChannel->Volume + 0.5);
    // The cast cuts towards zero, so the half is subtracted below zero: -33.6 becomes -34.1 and
    // then -34.
    if (piPan)
        *piPan = static_cast<int>(pkChannel->Pan + (pkChannel->Pan < 0 ? -0.5 : 0.5));
    return Succeed();
}

BOOL BassLibrary::ChannelSetPosition(DWORD hChannel, QWORD ulPosition)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    BassChannel* pkChannel = FindChannel(hChannel);
    if (!pkChannel)
        return Fail(BASS_ERROR_HANDLE);
    // A position equal to the length already fails; the last valid one is Length - 1.
    if (ulPosition >= pkChannel->Length)
        return Fail(BASS_ERROR_POSITION);
    // A frame is 2 bytes per channel. In stereo, position 1003 is cut to 1000, since a start
    // inside a frame would split a sample or swap the sides.
    const QWORD ulFrameBytes = 2u * static_cast<QWORD>(pkChannel->DataChannels);
    alSourcei(pkChannel->Source, AL_BYTE_OFFSET, static_cast<ALint>(ulPosition / ulFrameBytes * ulFrameBytes));
    return Succeed();
}

QWORD BassLibrary::ChannelGetPosition(DWORD hChannel)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    BassChannel* pkChannel = FindChannel(hChannel);
    if (!pkChannel)
    {
        Fail(BASS_ERROR_HANDLE);
        // All bits set marks failure, because 0 is a valid position.
        return static_cast<QWORD>(-1);
    }
    ALint iOffset = 0;
    alGetSourcei(pkChannel->Source, AL_BYTE_OFFSET, &iOffset);
    tl_iError = BASS_OK;
    return static_cast<QWORD>(std::max(0, iOffset));
}

float BassLibrary::ChannelBytes2Seconds(DWORD hChannel, QWORD ulPosition)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    BassChannel* pkChannel = FindChannel(hChannel);
    if (!pkChannel)
    {
        Fail(BASS_ERROR_HANDLE);
        return -1.0f;
    }
    tl_iError = BASS_OK;
    // Uses the data's rate, so a changed frequency does not alter the answer: 176400 bytes of
    // 44100 Hz stereo are 1 second.
    return static_cast<float>(static_cast<double>(ulPosition) / (2.0 * pkChannel->DataChannels * pkChannel->DataRate));
}

// Stores the settings for Apply3D; the source is untouched until then. A negative value keeps the
// old setting, and angles and volume are capped at their upper limits.
BOOL BassLibrary::ChannelSet3DAttributes(DWORD hChannel, float fMin, float fMax, int iInside, int iOutside,
                                         int iVolume)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    BassChannel* pkChannel = FindChannel(hChannel);
    if (!pkChannel)
        return Fail(BASS_ERROR_HANDLE);
    if (!pkChannel->Is3d())
        return Fail(BASS_ERROR_NO_3D);
    if (fMin >= 0.0f)
        pkChannel->MinDistance = fMin;
    if (fMax >= 0.0f)
        pkChannel->MaxDistance = fMax;
    // Done after both updates, so it also holds when just the minimum was raised past the old
    // maximum.
    pkChannel->MaxDistance = std::max(pkChannel->MaxDistance, pkChannel->MinDistance);
    if (iInside >= 0)
        pkChannel->InsideAngle = std::min(iInside, 360);
    if (iOutside >= 0)
        pkChannel->OutsideAngle = std::min(iOutside, 360);
    if (iVolume >= 0)
        pkChannel->OutsideVolume = std::min(iVolume, 100);
    pkChannel->Pending3d = true;
    return Succeed();
}

// A null vector keeps the old one, so a caller may move a channel without restating its direction
// or velocity.
BOOL BassLibrary::ChannelSet3DPosition(DWORD hChannel, const BASS_3DVECTOR* pkPosition, const BASS_3DVECTOR* pkFront,
                                       const BASS_3DVECTOR* pkVelocity)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    BassChannel* pkChannel = FindChannel(hChannel);
    if (!pkChannel)
        return Fail(BASS_ERROR_HANDLE);
    if (!pkChannel->Is3d())
        return Fail(BASS_ERROR_NO_3D);
    if (pkPosition)
        pkChannel->Position = *pkPosition;
    if (pkFront)
        pkChannel->Front = *pkFront;
    if (pkVelocity)
        pkChannel->Velocity = *pkVelocity;
    pkChannel->Pending3d = true;
    return Succeed();
}

BOOL BassLibrary::Set3DPosition(const BASS_3DVECTOR* pkPosition, const BASS_3DVECTOR* pkVelocity,
                                const BASS_3DVECTOR* pkFront, const BASS_3DVECTOR* pkTop)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    if (!m_pkOutput)
        return Fail(BASS_ERROR_NOT_INITIALISED);
    if (!(m_uiInitFlags & BASS_FLAG_INIT_3D))
        return Fail(BASS_ERROR_NO_3D);
    if (pkPosition)
        m_kListener.Position = *pkPosition;
    if (pkVelocity)
        m_kListener.Velocity = *pkVelocity;
    // OpenAL takes the two orientation vectors as one setting, so front and top must be given
    // together or not at all.
    if ((pkFront == nullptr) != (pkTop == nullptr))
        return Fail(BASS_ERROR_PARAMETER);
    if (pkFront)
    {
        m_kListener.Front = *pkFront;
        m_kListener.Top = *pkTop;
    }
    m_kListener.Pending = true;
    return Succeed();
}

BOOL BassLibrary::Set3DFactors(float fDistance, float fRolloff, float fDoppler)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    if (!m_pkOutput)
        return Fail(BASS_ERROR_NOT_INITIALISED);
    if (!(m_uiInitFlags & BASS_FLAG_INIT_3D))
        return Fail(BASS_ERROR_NO_3D);
    // Zero or less keeps a factor (a distance factor must stay positive).
    if (fDistance > 0.0f)
        m_kListener.Distance = fDistance;
    // Zero is a real value here and for doppler: it switches the effect off. Only a negative
    // number keeps the old one.
    if (fRolloff >= 0.0f)
        m_kListener.Rolloff = fRolloff;
    if (fDoppler >= 0.0f)
        m_kListener.Doppler = fDoppler;
    // Rolloff belongs to the source in OpenAL, not to the listener, so the 3D channels must be
    // pushed again as well.
    for (auto& rkEntry : m_kChannels)
    {
        if (rkEntry.second.Is3d())
            rkEntry.second.Pending3d = true;
    }
    m_kListener.Pending = true;
    return Succeed();
}

// Pushes the listener and those channels whose settings are pending, and clears their flags, so a
// call with nothing changed costs little. The return on a closed device comes before the context
// is suspended, which keeps suspend and process paired.
void BassLibrary::Apply3D()
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    if (!m_pkOutput)
    {
        Fail(BASS_ERROR_NOT_INITIALISED);
        return;
    }
    // Everything changes in one mixing step.
    ALCcontext* pkContext = alcGetCurrentContext();
    alcSuspendContext(pkContext);
    if (m_kListener.Pending)
    {
        const Listener& rkL = m_kListener;
        alListener3f(AL_POSITION, rkL.Position.x, rkL.Position.y, rkL.Position.z);
        alListener3f(AL_VELOCITY, rkL.Velocity.x, rkL.Velocity.y, rkL.Velocity.z);
        const ALfloat afOrientation[6] = {rkL.Front.x, rkL.Front.y, rkL.Front.z, rkL.Top.x, rkL.Top.y, rkL.Top.z};
        alListenerfv(AL_ORIENTATION, afOrientation);
        // Positions stay in the caller's units and the speed of sound is converted instead: at 0.5
        // metres per unit it is 686.6 units per second. Set3DFactors refuses a distance of zero or
        // less, which would break this division.
        alSpeedOfSound(static_cast<float>(kSpeedOfSound / rkL.Distance));
        alDopplerFactor(rkL.Doppler);
        m_kListener.Pending = false;
    }
    for (auto& rkEntry : m_kChannels)
    {
        if (rkEntry.second.Pending3d)
            rkEntry.second.Apply3d(m_kListener.Rolloff);
    }
    alcProcessContext(pkContext);
    tl_iError = BASS_OK;
}

// Moves running slides to the output's present time and pushes the channels that changed. Needs
// m_kLock held. The answer tells RenderLoopback whether to take small steps.
bool BassLibrary::AdvanceSlides()
{
    if (!m_pkOutput)
        return false;
    const double dNow = m_pkOutput->GetTime();
    bool bSliding = false;
    for (auto& rkEntry : m_kChannels)
    {
        if (rkEntry.second.AdvanceSlides(dNow))
        {
            rkEntry.second.ApplyPlayback(m_iGlobalVolume);
            bSliding = true;
        }
    }
    return bSliding;
}

// Fills afOut with interleaved stereo, so it must hold 2 * iFrames floats. Slides advance before
// each step, as rendering is what moves this clock. For 1000 frames without a slide there is one
// step; with a slide running throughout there are 15 of 64 and one of 40. It reports failure by
// its result alone and leaves the error code as it was.
bool BassLibrary::RenderLoopback(float* afOut, int iFrames)
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    if (!m_pkOutput || m_iDevice != BASS_DEVICE_LOOPBACK || !afOut || iFrames < 0)
        return false;
    const auto kStart = std::chrono::steady_clock::now();
    for (int iDone = 0; iDone < iFrames;)
    {
        // Small steps while a slide runs, so that it moves smoothly; else
        // steps short enough for OpenAL's fade to a change to stay short.
        const bool bSliding = AdvanceSlides();
        const int iStep = std::min(bSliding ? kSlideStepFrames : kStepFrames, iFrames - iDone);
        m_pkOutput->Render(afOut + 2 * iDone, iStep);
        iDone += iStep;
    }
    const double dSpent = std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
    // Time spent against the length of the sound: 5 ms for 480 frames at 48000 Hz, which last 10
    // ms, is 50 percent. Zero frames would divide by zero.
    if (iFrames > 0)
        m_dCpu = 100.0 * dSpent / (static_cast<double>(iFrames) / m_pkOutput->GetRate());
    return true;
}

// Answers 0 unless the loopback device is open, including for the no-sound device, although that
// is opened the same way.
int BassLibrary::GetLoopbackRate()
{
    std::lock_guard<std::mutex> kGuard(m_kLock);
    return m_pkOutput && m_iDevice == BASS_DEVICE_LOOPBACK ? m_pkOutput->GetRate() : 0;
}

}  // namespace Bass
