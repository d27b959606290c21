/*
 * Plays sounds through the BASS library, with one record for each bound source and channel that
 * holds the library's handle, or 0 for none. InitBackend opens the device, Bind makes the records
 * and LoadSampleFromMemory obtains a sample handle. ChannelPlay then takes a channel of that
 * sample through Allocate, and ChannelStop gives it back through DeAllocate. The counters of open
 * channels move together with the channel handles, so a handle must not be set or cleared without
 * them. Library errors are looked up in tables and logged.
 */
#include "sound/BassMixer/BassMixer.h"

#include "base/core/FloatToInt.h"
#include "sound/AudioHub/SoundLog.h"
#include "sound/AudioHub/Channel3d.h"
#include "sound/AudioHub/Sample.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Sound {

namespace {

// Pairs a number with its text. The number is an error code in the tables below and a flag bit in
// WriteDebugInfo.
struct ErrorText
{
    int Code;
    const char* Text;
};

// Returns the first match, or null for a code that is not in the table; the callers then log no
// text for it.
const char* FindText(const ErrorText* akTexts, int iQuantity, int iCode)
{
    for (int i = 0; i < iQuantity; ++i)
    {
        if (akTexts[i].Code == iCode)
            return akTexts[i].Text;
    }
    return nullptr;
}

const ErrorText kInitErrors[] = {{1, "Out of memory\n"},
                                 {3, "No available device driver (maybe device is in use)\n"},
                                 {6, "The specified format is not available\n"},
                                 {14, "Device already initialized\n"},
                                 {21, "Device has no 3D sound support\n"},
                                 {23, "Device number invalid\n"},
                                 {-1, "Unknown error\n"}};

const ErrorText kLoadErrors[] = {{1, "insufficient memory"},
                                 {2, "File could not be opened"},
                                 {6, "file format not supported"},
                                 {8, "BASS system not initialized"},
                                 {20, "Illegal length"},
                                 {21, "could not initialize 3D support for sample"},
                                 {37, "Sample functions not available (no sound device?)"},
                                 {41, "file format not recognized"},
                                 {44, "codec not available"},
                                 {-1, "unknown error"}};

// This table has no entry for -1, so an unknown error while playing is not logged.
const ErrorText kPlayErrors[] = {{4, "Buffer lost, invalid window handle?"},
                                 {5, "Invalid channel handle"},
                                 {9, "Output is paused or stopped"},
                                 {29, "No hardware voices available"},
                                 {38, "Channel is a decoding channel"}};

// Takes the length from the array's type, so an entry can be added to a table without changing a
// count.
template <size_t N>
const char* FindText(const ErrorText (&akTexts)[N], int iCode)
{
    return FindText(akTexts, static_cast<int>(N), iCode);
}

// A line longer than 511 characters is cut, as the buffer also holds the closing zero.
void Write(const Wm3::LogCategory* pkCategory, Wm3::LogLevel eLevel, const char* acFormat, va_list kArguments)
{
    char acLine[512];
    std::vsnprintf(acLine, sizeof(acLine), acFormat, kArguments);
    // Some texts end in a line break; the log ends every line itself.
    for (size_t i = std::strlen(acLine); i > 0 && acLine[i - 1] == '\n'; --i)
        acLine[i - 1] = '\0';
    WriteSoundLog(pkCategory, eLevel, acLine);
}

// The separate declaration carries the attribute that lets the compiler check the arguments
// against the format.
void Write(const Wm3::LogCategory* pkCategory, Wm3::LogLevel eLevel, const char* acFormat, ...)
    __attribute__((format(printf, 3, 4)));

void Write(const Wm3::LogCategory* pkCategory, Wm3::LogLevel eLevel, const char* acFormat, ...)
{
    va_list kArguments;
    va_start(kArguments, acFormat);
    Write(pkCategory, eLevel, acFormat, kArguments);
    va_end(kArguments);
}

// The cast is unchecked. It holds because the records come from NewChannelInfo and NewSourceInfo,
// which return the Bass types.
BassChannelInfo* AsBass(ChannelInfo* pkInfo)
{
    return static_cast<BassChannelInfo*>(pkInfo);
}

BassSourceInfo* AsBass(SourceInfo* pkInfo)
{
    return static_cast<BassSourceInfo*>(pkInfo);
}

}  // namespace

BassMixer::BassMixer(LoaderFactory* pkLoaderFactory, const char* acName, const Wm3::LogCategory* pkLog)
    : SoundRenderer(pkLoaderFactory), m_acName(acName), m_pkLog(pkLog), m_pvWindow(nullptr)
{
    m_bRealDevice = false;
}

BassMixer::~BassMixer()
{
    // Every backend channel stops and every sample goes before the library.
    Wm3::TArray<Channel*> kChannels;
    // The keys are copied out first, so the map is not walked while its records are deleted.
    // Channels go before sources because a channel record points to its source record.
    m_kChannels.GetKeys(kChannels);
    for (int i = 0; i < kChannels.GetQuantity(); ++i)
    {
        BassChannelInfo* pkInfo = AsBass(FindChannelInfo(kChannels[i]));
        if (pkInfo->hChannel)
        {
            SoundRenderer::DeAllocate(pkInfo);
            BASS_ChannelStop(pkInfo->hChannel);
            --m_iOpenChannels;
            // The type is asked before the record is deleted, since the record's pointer may be
            // what keeps the channel alive.
            if (pkInfo->spkChannel->IsExactly(Channel3d::TYPE))
                --m_iOpen3dChannels;
            pkInfo->hChannel = 0;
        }
        delete pkInfo;
    }
    Wm3::TArray<Source*> kSources;
    m_kSources.GetKeys(kSources);
    for (int i = 0; i < kSources.GetQuantity(); ++i)
    {
        BassSourceInfo* pkInfo = AsBass(FindSourceInfo(kSources[i]));
        if (pkInfo->hSample && pkInfo->spkSource->IsExactly(Sample::TYPE))
        {
            BASS_SampleStop(pkInfo->hSample);
            BASS_SampleFree(pkInfo->hSample);
        }
        pkInfo->hSample = 0;
        delete pkInfo;
    }
    m_kChannels.RemoveAll();
    m_kSources.RemoveAll();
    BASS_Free();
}

void BassMixer::LogInfo(const char* acFormat, ...) const
{
    va_list kArguments;
    va_start(kArguments, acFormat);
    Write(m_pkLog, Wm3::LOG_LEVEL_INFO, acFormat, kArguments);
    va_end(kArguments);
}

void BassMixer::LogError(const char* acFormat, ...) const
{
    va_list kArguments;
    va_start(kArguments, acFormat);
    Write(m_pkLog, Wm3::LOG_LEVEL_ERROR, acFormat, kArguments);
    va_end(kArguments);
}

// Half volume gives 50 and 0.999 gives 99, because the fraction is cut off.
int BassMixer::ToBassVolume(float fVolume)
{
    return FloatToInt(static_cast<double>(fVolume) * 100.0);
}

int BassMixer::ToBassPan(float fPan)
{
    return FloatToInt(static_cast<double>(fPan) * 100.0);
}

int BassMixer::ToMilliseconds(float fSeconds)
{
    return FloatToInt(static_cast<double>(fSeconds) * 1000.0);
}

// With 3.14 for pi the result comes out slightly high before it is cut: pi gives 180.09 and so
// 180, half of pi gives 90.05 and so 90.
int BassMixer::ToDegrees(float fRadians)
{
    return FloatToInt(static_cast<double>(fRadians) / 3.14 * 180.0);
}

bool BassMixer::InitBackend(int iDevice, DWORD uiFrequency)
{
    m_bInitialised = BASS_Init(iDevice, uiFrequency, BASS_FLAG_INIT_3D, m_pvWindow, nullptr) == 1;
    // Device 0 is the library's no-sound device, so it does not count as real. The mark depends on
    // the number alone; success is kept in m_bInitialised.
    if (iDevice != 0)
        m_bRealDevice = true;
    if (m_bInitialised)
    {
        WriteDebugInfo();
        Write(nullptr, Wm3::LOG_LEVEL_INFO, "%s::Init: Sound System successfully initialized", m_acName);
    }
    else
    {
        // The code is fetched before any other library call can replace it.
        const int iError = BASS_ErrorGetCode();
        Write(nullptr, Wm3::LOG_LEVEL_DEBUG, "%s::Init: Sound System not initialized\n", m_acName);
        if (const char* acText = FindText(kInitErrors, iError))
            LogError("%s::Init: %s", m_acName, acText);
    }
    // The factors are set to 1 after a failed start as well.
    m_fDistanceFactor = 1.0f;
    m_fRolloffFactor = 1.0f;
    m_fDopplerFactor = 1.0f;
    return m_bInitialised;
}

void BassMixer::WriteDebugInfo()
{
    BASS_INFO kInfo{};
    BASS_GetInfo(&kInfo);
    const ErrorText kCapabilities[] = {{0x20, "Bass: no DirectSound support in driver."},
                                       {0x40, "Bass: Driver is certified."},
                                       {0x100, "Bass: Mono samples are supported."},
                                       {0x200, "Bass: Stereo samples are supported."},
                                       {0x400, "Bass: 8-Bit samples supported."},
                                       {0x800, "Bass: 16-Bit samples supported."}};
    for (const ErrorText& rkCapability : kCapabilities)
    {
        // Each bit is tested by itself, so flags of 0x300 log both the mono and the stereo line.
        if (kInfo.Flags & static_cast<DWORD>(rkCapability.Code))
            LogInfo("%s", rkCapability.Text);
    }
    LogInfo("Sound device has %i bytes hardware memory", static_cast<int>(kInfo.HardwareMemory));
    LogInfo("Sound device has %i bytes free memory", static_cast<int>(kInfo.FreeMemory));
    LogInfo("Sound device has %i free sample slots", static_cast<int>(kInfo.FreeSampleSlots));
    LogInfo("Sound device has %i free 3D sample slots", static_cast<int>(kInfo.Free3dSampleSlots));
    LogInfo("Minimum supported sample rate: %i", static_cast<int>(kInfo.MinRate));
    LogInfo("Maximum supported sample rate: %i", static_cast<int>(kInfo.MaxRate));
    LogInfo("DirectSound Version: %i", static_cast<int>(kInfo.Version));
    // These are kept as they stand at this call; the counts do not follow later use of the device.
    m_iFreeSampleSlots = static_cast<int>(kInfo.FreeSampleSlots);
    m_iFree3dSampleSlots = static_cast<int>(kInfo.Free3dSampleSlots);
    m_iHardwareMemory = static_cast<int>(kInfo.HardwareMemory);
}

// Asks for descriptions from 0 upward until there is none, so the numbers for GetDeviceName run
// from 0 to the count minus 1.
int BassMixer::GetDeviceCount()
{
    int iCount = 0;
    while (BASS_GetDeviceDescription(iCount))
        ++iCount;
    return iCount;
}

Wm3::String BassMixer::GetDeviceName(int iDevice)
{
    const char* acName = BASS_GetDeviceDescription(iDevice);
    // An unknown number gives an empty string.
    return acName ? Wm3::String(acName) : Wm3::String();
}

float BassMixer::GetCPUUtilisation()
{
    return BASS_GetCPU();
}

void BassMixer::SetGlobalVolume(float fVolume)
{
    // A volume of 1.5 becomes 150 and is held at 100. The lower bound keeps a negative number from
    // turning into a huge DWORD.
    if (IsReady())
        BASS_SetConfig(BASS_CONFIG_SAMPLE_VOLUME, static_cast<DWORD>(std::clamp(ToBassVolume(fVolume), 0, 100)));
}

void BassMixer::SetDeviceVolume(float fVolume)
{
    if (IsReady())
        BASS_SetVolume(static_cast<DWORD>(std::clamp(ToBassVolume(fVolume), 0, 100)));
}

void BassMixer::Bind(Source* pkSource)
{
    if (!pkSource)
        return;
    SoundRenderer::Bind(pkSource);
    // A source bound before keeps its record, and with it a sample that is already loaded.
    if (FindSourceInfo(pkSource))
        return;
    BassSourceInfo* pkInfo = NewSourceInfo();
    // The record's counted pointer keeps the source alive, so the plain pointer used as the map
    // key stays valid.
    pkInfo->spkSource = pkSource;
    m_kSources.Insert(pkSource, pkInfo);
}

void BassMixer::Bind(Channel* pkChannel)
{
    if (!pkChannel || !pkChannel->GetSource())
        return;
    SoundRenderer::Bind(pkChannel);
    BassChannelInfo* pkInfo = AsBass(FindChannelInfo(pkChannel));
    if (pkInfo)
    {
        // Binding again keeps a live backend channel of the same source;
        // only a channel whose source changed gives its channel up.
        if (pkInfo->hChannel && pkInfo->pkSourceInfo && pkInfo->pkSourceInfo->spkSource != pkChannel->GetSource())
            DeAllocate(pkInfo);
    }
    else
    {
        pkInfo = NewChannelInfo();
        pkInfo->spkChannel = pkChannel;
        m_kChannels.Insert(pkChannel, pkInfo);
    }
    // The source is bound first so that the lookup below finds a record. Without one, Allocate
    // would have no sample to take a channel from.
    Bind(pkChannel->GetSource());
    pkInfo->pkSourceInfo = FindSourceInfo(pkChannel->GetSource());
}

bool BassMixer::IsAllocated(SourceInfo* pkInfo)
{
    return pkInfo && GetSampleHandle(pkInfo) && SoundRenderer::IsAllocated(pkInfo);
}

bool BassMixer::IsAllocated(ChannelInfo* pkInfo)
{
    return pkInfo && GetChannelHandle(pkInfo);
}

// Only an exact Sample has its handle freed in the library; for other types the handle is just
// cleared. A second call finds 0 and frees nothing.
void BassMixer::DeAllocate(SourceInfo* pkInfo)
{
    BassSourceInfo* pkBass = AsBass(pkInfo);
    if (pkBass->hSample && pkBass->spkSource->IsExactly(Sample::TYPE))
    {
        BASS_SampleStop(pkBass->hSample);
        BASS_SampleFree(pkBass->hSample);
        SoundRenderer::DeAllocate(pkInfo);
    }
    pkBass->hSample = 0;
}

void BassMixer::DeAllocate(ChannelInfo* pkInfo)
{
    BassChannelInfo* pkBass = AsBass(pkInfo);
    // This check keeps a second call from lowering the counters again. The 3D test below is the
    // same as in Allocate, so that counter stays balanced too.
    if (!pkBass->hChannel)
        return;
    SoundRenderer::DeAllocate(pkInfo);
    BASS_ChannelStop(pkBass->hChannel);
    --m_iOpenChannels;
    if (pkBass->spkChannel->IsExactly(Channel3d::TYPE))
        --m_iOpen3dChannels;
    pkBass->hChannel = 0;
}

bool BassMixer::Allocate(ChannelInfo* pkInfo)
{
    BassChannelInfo* pkBass = AsBass(pkInfo);
    // A channel already held is kept and not counted twice.
    if (pkBass->hChannel)
        return true;
    if (!SoundRenderer::Allocate(pkInfo))
        return false;
    // Passing true asks for an unused channel, so the library does not hand over one that is still
    // playing.
    pkBass->hChannel = SourceGetChannel(pkInfo->pkSourceInfo, true);
    if (pkBass->hChannel)
    {
        ++m_iOpenChannels;
        if (pkBass->spkChannel->IsExactly(Channel3d::TYPE))
            ++m_iOpen3dChannels;
        return true;
    }
    // Undoes the base class's step directly. This class's own DeAllocate would return at once, as
    // the handle is 0.
    SoundRenderer::DeAllocate(pkInfo);
    LogError("%s", GetReserveFailure());
    return false;
}

HSAMPLE BassMixer::GetSampleHandle(SourceInfo* pkInfo) const
{
    return pkInfo ? AsBass(pkInfo)->hSample : 0;
}

HCHANNEL BassMixer::GetChannelHandle(ChannelInfo* pkInfo)
{
    return pkInfo ? AsBass(pkInfo)->hChannel : 0;
}

// Returns 0 without logging when the sample is not loaded; a refusal by the library is logged with
// its reason.
HCHANNEL BassMixer::SourceGetChannel(SourceInfo* pkInfo, bool bOnlyNew)
{
    const HSAMPLE hSample = GetSampleHandle(pkInfo);
    if (!hSample)
        return 0;
    const HCHANNEL hChannel = BASS_SampleGetChannel(hSample, bOnlyNew);
    if (hChannel)
        return hChannel;
    const int iError = BASS_ErrorGetCode();
    LogError("%s::SourceGetChannel: no channel could be allocated", m_acName);
    if (iError == 5)
        LogError("%s::SourceGetChannel: invalid sample handle %d", m_acName, static_cast<int>(hSample));
    else if (iError == 18)
        LogError("%s::SourceGetChannel: sample has no free channels available", m_acName);
    else if (iError == 40)
        LogError("%s::SourceGetChannel: minimum time gap has not passed sinca last play", m_acName);
    return 0;
}

bool BassMixer::SourceIsLoaded(SourceInfo* pkInfo)
{
    return GetSampleHandle(pkInfo) != 0;
}

int BassMixer::SourceGetLengthBytes(SourceInfo* pkInfo)
{
    const HSAMPLE hSample = GetSampleHandle(pkInfo);
    BASS_SAMPLE kInfo{};
    if (!hSample || !BASS_SampleGetInfo(hSample, &kInfo))
        return 0;
    return static_cast<int>(kInfo.Length);
}

// The 3D mode and the playback limit are taken from the source at this moment and go into the load
// call. On failure the handle is 0, so SourceIsLoaded reports false.
void BassMixer::LoadSampleFromMemory(SourceInfo* pkInfo, const unsigned char* aucData, unsigned int uiLength)
{
    const DWORD uiFlags = GetSampleFlags(pkInfo->spkSource->Get3dMode());
    // A limit below 1 reaches the library as 0, which it refuses.
    const DWORD uiMax = static_cast<DWORD>(std::max(0, pkInfo->spkSource->GetMaxPlaybacks()));
    BassSourceInfo* pkBass = AsBass(pkInfo);
    pkBass->hSample = BASS_SampleLoad(true, aucData, 0, uiLength, uiMax, uiFlags);
    if (!pkBass->hSample)
    {
        if (const char* acText = FindText(kLoadErrors, BASS_ErrorGetCode()))
            LogError("%s::LoadSampleFromMemory: %s", m_acName, acText);
    }
}

void BassMixer::ChannelSetParams(ChannelInfo* pkInfo, const float& rfVolume, const float& rfPan,
                                 const float& rfFrequency)
{
    int iFrequency = FloatToInt(rfFrequency);
    // A value out of range leaves the attribute as it was and is not clamped: a volume of 1.5
    // gives 150 and is passed as -1.
    if (iFrequency < 100 || iFrequency > 100000)
        iFrequency = -1;
    int iVolume = ToBassVolume(rfVolume);
    if (iVolume < 0 || iVolume > 100)
        iVolume = -1;
    int iPan = ToBassPan(rfPan);
    // Pan needs -101 for unchanged, because -1 is a valid position just left of the centre.
    if (iPan < -100 || iPan > 100)
        iPan = -101;
    BASS_ChannelSetAttributes(GetChannelHandle(pkInfo), iFrequency, iVolume, iPan);
}

void BassMixer::ChannelPanSlide(ChannelInfo* pkInfo, const float&, const float& rfTo, const float& rfSeconds)
{
    if (!IsReady())
        return;
    const int iPan = std::clamp(ToBassPan(rfTo), -100, 100);
    // A time of zero or less sets the pan at once, which also keeps a negative time out of the
    // DWORD cast.
    if (rfSeconds > 0.0f)
        BASS_ChannelSlideAttributes(GetChannelHandle(pkInfo), -1, -1, iPan, static_cast<DWORD>(ToMilliseconds(rfSeconds)));
    else
        BASS_ChannelSetAttributes(GetChannelHandle(pkInfo), -1, -1, iPan);
}

bool BassMixer::ChannelPlay(ChannelInfo* pkInfo, bool bLooped)
{
    if (!IsReady())
        return false;
    // The outcome shows in the handle. If it is still 0, BASS_ChannelPlay fails below and the
    // method returns false.
    Allocate(pkInfo);
    BassChannelInfo* pkBass = AsBass(pkInfo);
    if (bLooped)
    {
        BASS_CHANNELINFO kInfo{};
        BASS_ChannelGetInfo(pkBass->hChannel, &kInfo);
        // The loop flag is added to the flags just read, so the channel's others stay set.
        BASS_ChannelSetFlags(pkBass->hChannel, kInfo.Flags | BASS_FLAG_LOOP);
    }
    BeforePlay(pkBass);
    // A paused channel goes on where it was; any other starts from the
    // beginning.
    const bool bRestart = pkInfo->spkChannel->GetState() != Channel::StatePaused;
    if (BASS_ChannelPlay(pkBass->hChannel, bRestart))
    {
        AfterPlay(pkBass);
        return true;
    }
    if (const char* acText = FindText(kPlayErrors, BASS_ErrorGetCode()))
        LogError("%s::ChannelPlay: %s", m_acName, acText);
    return false;
}

void BassMixer::ChannelStop(ChannelInfo* pkInfo)
{
    // Stopping gives the backend channel back, so the next ChannelPlay has to take one again.
    if (IsReady())
        DeAllocate(pkInfo);
}

void BassMixer::ChannelPause(ChannelInfo* pkInfo)
{
    if (IsReady())
        BASS_ChannelPause(GetChannelHandle(pkInfo));
}

bool BassMixer::ChannelIsPlaying(ChannelInfo* pkInfo)
{
    // Both tests are needed: the channel object can still say playing when the library has reached
    // the end of the sound.
    return IsReady() && pkInfo->spkChannel->GetState() == Channel::StatePlaying &&
           BASS_ChannelIsActive(GetChannelHandle(pkInfo)) == BASS_ACTIVE_PLAYING;
}

bool BassMixer::ChannelIsValid(ChannelInfo* pkInfo)
{
    // A paused channel counts as valid, unlike in ChannelIsPlaying. Without a handle the library
    // reports stopped.
    return IsReady() && BASS_ChannelIsActive(GetChannelHandle(pkInfo)) != BASS_ACTIVE_STOPPED;
}

void BassMixer::ChannelSetPosition(ChannelInfo* pkInfo, unsigned int uiBytes)
{
    if (IsReady())
        BASS_ChannelSetPosition(GetChannelHandle(pkInfo), uiBytes);
}

int BassMixer::ChannelGetLengthBytes(ChannelInfo* pkInfo)
{
    // The length is that of the whole sample, so no backend channel is needed for it.
    return pkInfo->pkSourceInfo ? SourceGetLengthBytes(pkInfo->pkSourceInfo) : 0;
}

float BassMixer::ChannelGetLengthTime(ChannelInfo* pkInfo)
{
    const int iBytes = ChannelGetLengthBytes(pkInfo);
    // The conversion needs a live channel, whose format sets the bytes per second. In 16-bit
    // stereo at 44100 Hz, 176400 bytes make one second.
    return iBytes != 0 ? BASS_ChannelBytes2Seconds(GetChannelHandle(pkInfo), static_cast<QWORD>(iBytes)) : 0.0f;
}

void BassMixer::Free()
{
    BASS_Free();
}

void BassMixer::Start()
{
    // Start, Stop and Pause ask only for an initialised library and not for IsReady, so they also
    // reach it on device 0.
    if (m_bInitialised)
        BASS_Start();
}

void BassMixer::Stop()
{
    if (m_bInitialised)
        BASS_Stop();
}

void BassMixer::Pause()
{
    if (m_bInitialised)
        BASS_Pause();
}

}  // namespace Sound
