/*
 * Drives the backend operations from the state kept in channels, sources and the listener. Update
 * first manages the sources, starting loads and pushing changed parameters, then renders: requests
 * are carried out on every call, while parameters go out at ticks or when a channel starts.
 * Channels are stepped before the listener, and Finish follows both. The tables map each channel
 * or source to its record, and a record's source counts its playbacks against the source's limit.
 * Both passes do nothing until the renderer is initialised with a real device.
 */
#include "sound/AudioHub/SoundRenderer.h"

#include "base/core/FloatToInt.h"
#include "base/log/Log.h"
#include "sound/AudioHub/Channel2d.h"
#include "sound/AudioHub/Channel3d.h"
#include "sound/AudioHub/Sample.h"
#include "sound/AudioHub/SoundLog.h"
#include "sound/AudioHub/SoundRandom.h"
#include "sound/AudioHub/StreamSource.h"

#include <algorithm>

namespace Sound {

// The granularity is the float 0.2 widened to double, the same value SetUpdateGranularity(0.2f)
// would store. Both device flags start false, so Update has no effect until a derived class sets
// them.
SoundRenderer::SoundRenderer(LoaderFactory* pkLoaderFactory)
    : m_kChannels(128), m_kSources(128), m_pkLoaderFactory(pkLoaderFactory), m_bInitialised(false),
      m_bHardwareSamples(false), m_iOpenChannels(0), m_iOpen3dChannels(0), m_iFreeSampleSlots(0),
      m_iFree3dSampleSlots(0), m_iHardwareMemory(0), m_fDistanceFactor(1.0f), m_fRolloffFactor(1.0f),
      m_fDopplerFactor(1.0f), m_dUpdateGranularity(static_cast<double>(0.2f)), m_dLastTick(0.0),
      m_bRealDevice(false), m_bListenerChanged(false), m_dRendererClock(0.0), m_dPreviousRender(0.0),
      m_bRendered(false)
{
}

SoundRenderer::~SoundRenderer()
{
    m_spkListener = nullptr;
    m_kChannels.RemoveAll();
    m_kSources.RemoveAll();
}

ChannelInfo* SoundRenderer::FindChannelInfo(Channel* pkChannel) const
{
    ChannelInfo** ppkInfo = m_kChannels.Find(pkChannel);
    return ppkInfo ? *ppkInfo : nullptr;
}

SourceInfo* SoundRenderer::FindSourceInfo(Source* pkSource) const
{
    SourceInfo** ppkInfo = m_kSources.Find(pkSource);
    return ppkInfo ? *ppkInfo : nullptr;
}

void SoundRenderer::Bind(Source* pkSource)
{
    if (!pkSource)
        return;
    // An unnamed file source takes its path as its name, which the log lines and the names of its
    // channels then use. The cast needs one of the two exact types tested here.
    if (pkSource->GetName().GetLength() == 0 &&
        (pkSource->IsExactly(Sample::TYPE) || pkSource->IsExactly(StreamSource::TYPE)))
    {
        pkSource->SetName(static_cast<FileSource*>(pkSource)->GetPath());
    }
    Wm3::LogInfo(LOGSND, "SoundRenderer: Binding source %s", static_cast<const char*>(pkSource->GetName()));
}

void SoundRenderer::Bind(Channel* pkChannel)
{
    // A channel without a source cannot be bound.
    if (!pkChannel || !pkChannel->GetSource())
        return;
    Source* pkSource = pkChannel->GetSource();
    // A source named "wind" gives "wind_channel". The name is taken once, so a source named later
    // does not change it.
    if (pkChannel->GetName().GetLength() == 0)
        pkChannel->SetName(pkSource->GetName() + "_channel");
    Wm3::LogInfo(LOGSND, "SoundRenderer: Binding channel %s", static_cast<const char*>(pkChannel->GetName()));
    // The mode is set on the source, so it holds for the source's other channels too, and nothing
    // here sets it back.
    if (pkChannel->IsExactly(Channel3d::TYPE))
        pkSource->Set3dMode(true);
}

void SoundRenderer::UnBind(Channel* pkChannel)
{
    ChannelInfo* pkInfo = FindChannelInfo(pkChannel);
    if (!pkInfo)
        return;
    // The table entry goes first, because releasing the record's reference below can destroy the
    // channel that is its key. A channel without a record has already returned, so unbinding twice
    // does no harm.
    m_kChannels.Remove(pkChannel);
    Wm3::LogInfo(LOGSND, "SoundRenderer : Unbinding channel");
    DeAllocate(pkInfo);
    pkInfo->spkChannel = nullptr;
    delete pkInfo;
}

void SoundRenderer::UnBind(Source* pkSource)
{
    SourceInfo* pkInfo = FindSourceInfo(pkSource);
    if (!pkInfo)
        return;
    Wm3::LogInfo(LOGSND, "SoundRenderer: Unbinding source %s", static_cast<const char*>(pkSource->GetName()));
    // The loader was created with this record, so it is released before the record is deleted.
    pkInfo->spkLoader = nullptr;
    // Channels of the source go with it: their records would point at the
    // record freed here.
    Wm3::TArray<Channel*> kChannels;
    // The list is local because this method also runs inside CollectUnused, which is walking the
    // shared member lists at that time.
    m_kChannels.GetKeys(kChannels);
    for (int i = 0; i < kChannels.GetQuantity(); ++i)
    {
        ChannelInfo* pkChannelInfo = FindChannelInfo(kChannels[i]);
        if (pkChannelInfo && pkChannelInfo->pkSourceInfo == pkInfo)
            UnBind(kChannels[i]);
    }
    m_kSources.Remove(pkSource);
    DeAllocate(pkInfo);
    delete pkInfo;
}

bool SoundRenderer::IsAllocated(SourceInfo* pkInfo)
{
    // This base test knows only about loaders: without one, or for a source that is not exactly a
    // sample, it answers true. Allocate therefore gets as far as creating the first loader only
    // where an override reports the source as not allocated.
    if (!pkInfo->spkLoader || !pkInfo->spkSource->IsExactly(Sample::TYPE))
        return true;
    // Asking has an effect: a finished loader is dropped here, and a failed one marks the source
    // as failed.
    return TakeFinishedLoader(pkInfo);
}

bool SoundRenderer::IsAllocated(ChannelInfo*)
{
    return true;
}

// The base holds nothing for a source beyond its record, which UnBind deletes itself.
void SoundRenderer::DeAllocate(SourceInfo*) {}

void SoundRenderer::DeAllocate(ChannelInfo* pkInfo)
{
    if (pkInfo->pkSourceInfo)
    {
        --pkInfo->pkSourceInfo->iPlaybacks;
        // With the flag cleared, the next play refused at the limit is logged again.
        pkInfo->pkSourceInfo->bLimitLogged = false;
    }
}

bool SoundRenderer::TakeFinishedLoader(SourceInfo* pkInfo)
{
    // A missing loader counts as a failure, which covers a factory that returned null in Allocate.
    if (!pkInfo->spkLoader || pkInfo->spkLoader->LoadingFailed())
    {
        pkInfo->spkLoader = nullptr;
        MarkLoadFailed(pkInfo);
        return false;
    }
    if (!pkInfo->spkLoader->LoadingFinished())
        return false;
    pkInfo->spkLoader = nullptr;
    return true;
}

void SoundRenderer::MarkLoadFailed(SourceInfo* pkInfo)
{
    // The flag keeps the error to one line per record and also makes Allocate refuse to start
    // another load.
    if (pkInfo->bLoadFailed)
        return;
    pkInfo->bLoadFailed = true;
    Wm3::LogError(LOGSND, "SoundRenderer: could not load source %s",
                  static_cast<const char*>(pkInfo->spkSource->GetName()));
}

// Returns true only when the source is ready now. ManageSources calls it again at each update
// while the source is not allocated, so false can mean still loading as well as failed.
bool SoundRenderer::Allocate(SourceInfo* pkInfo)
{
    if (IsAllocated(pkInfo))
        return true;
    // A load under way or failed is not started again, and without a factory nothing can be
    // loaded.
    if (pkInfo->spkLoader || pkInfo->bLoadFailed || !m_pkLoaderFactory)
        return false;
    Source* pkSource = pkInfo->spkSource;
    if (pkSource->IsExactly(Sample::TYPE))
    {
        pkInfo->spkLoader = m_pkLoaderFactory->CreateSampleLoader(pkInfo, this);
        // The loader may already be finished when the factory returns it, so its result is taken
        // at once instead of at the next update.
        if (!TakeFinishedLoader(pkInfo))
            return false;
        // Finished, yet the backend has no sound: the data was refused.
        if (!IsAllocated(pkInfo))
        {
            MarkLoadFailed(pkInfo);
            return false;
        }
        return true;
    }
    // A stream's loader stays in the record and false is returned; whether the stream is ready is
    // asked again on the next pass.
    if (pkSource->IsExactly(StreamSource::TYPE))
        pkInfo->spkLoader = m_pkLoaderFactory->CreateStreamLoader(pkInfo, this);
    return false;
}

bool SoundRenderer::Allocate(ChannelInfo* pkInfo)
{
    SourceInfo* pkSourceInfo = pkInfo->pkSourceInfo;
    if (!pkSourceInfo)
        return false;
    // With a limit of 2, plays at counts 0 and 1 pass and raise the count to 2; a third is refused
    // until DeAllocate lowers it.
    if (pkSourceInfo->iPlaybacks >= pkSourceInfo->spkSource->GetMaxPlaybacks())
    {
        // Logged once until a playback of the source ends: the play is
        // tried again at every update.
        if (!pkSourceInfo->bLimitLogged)
            Wm3::LogError(LOGSND, "Error: maximum allowed playback channels per source reached");
        pkSourceInfo->bLimitLogged = true;
        return false;
    }
    ++pkSourceInfo->iPlaybacks;
    return true;
}

void SoundRenderer::Update(double dNow)
{
    // Sources go first, so that a play request waiting for a source can start in the same update
    // in which its load completes.
    ManageSources();
    Render(dNow);
}

bool SoundRenderer::AllSourcesLoaded()
{
    // The key list is shared with ManageSources and CollectUnused, so this must not be called from
    // within their walks, which would lose their place.
    m_kSources.GetKeys(m_kSourceWalk);
    for (int i = 0; i < m_kSourceWalk.GetQuantity(); ++i)
    {
        SourceInfo* pkInfo = FindSourceInfo(m_kSourceWalk[i]);
        if (pkInfo && !IsAllocated(pkInfo))
            return false;
    }
    return true;
}

void SoundRenderer::ManageSources()
{
    if (!HasRealSoundDevice())
        return;
    m_kSources.GetKeys(m_kSourceWalk);
    for (int i = 0; i < m_kSourceWalk.GetQuantity(); ++i)
    {
        SourceInfo* pkInfo = FindSourceInfo(m_kSourceWalk[i]);
        if (!pkInfo)
            continue;
        if (!IsAllocated(pkInfo))
            Allocate(pkInfo);
        Source* pkSource = pkInfo->spkSource;
        // Parameters wait until the source is allocated. Until then the changed flag stays set, so
        // settings made during loading are not lost.
        if (IsAllocated(pkInfo) && pkSource->IsChanged())
        {
            const float fVolume = pkSource->GetVolume();
            const float fPan = 0.0f;
            const float fFrequency = -1.0f;
            SourceSetParams(pkInfo, fVolume, fPan, fFrequency);
            float fMin, fMax, fInside, fOutside, fOutsideVolume;
            pkSource->Get3dParams(fMin, fMax, fInside, fOutside, fOutsideVolume);
            const bool bMuteMax = pkSource->GetMuteMax();
            SourceSet3dParams(pkInfo, fMin, fMax, fInside, fOutside, fOutsideVolume, bMuteMax);
            const int iMax = pkSource->GetMaxPlaybacks();
            SourceSetMaxPlaybacks(pkInfo, iMax);
            pkSource->ClearChanged();
        }
    }
}

void SoundRenderer::Render(double dNow)
{
    if (!HasRealSoundDevice())
        return;
    // Time-outs count down by the time since the previous call, never
    // backwards.
    const double dElapsed = m_bRendered ? std::max(0.0, dNow - m_dPreviousRender) : 0.0;
    m_dPreviousRender = dNow;
    m_bRendered = true;
    m_dRendererClock = dNow;
    // Worked out once before the walk, so that all channels, the listener and the clean-up agree
    // on whether this call is a tick.
    const bool bTick = m_dLastTick + m_dUpdateGranularity <= dNow;
    bool bAnyStarted = false;

    m_kChannels.GetKeys(m_kChannelWalk);
    for (int i = 0; i < m_kChannelWalk.GetQuantity(); ++i)
    {
        ChannelInfo* pkInfo = FindChannelInfo(m_kChannelWalk[i]);
        if (!pkInfo)
            continue;
        Channel* pkChannel = pkInfo->spkChannel;
        const char* acName = pkChannel->GetName();
        bool bStarted = false;

        const int iRequest = pkChannel->m_iRequest;
        if (iRequest == Channel::RequestPlay || iRequest == Channel::RequestPlayRandomOffset)
        {
            // If the source is not loaded or ChannelPlay refuses, the request stays set and is
            // tried again at the next call.
            if (pkInfo->pkSourceInfo && SourceIsLoaded(pkInfo->pkSourceInfo))
            {
                // A play request for a channel that is already playing restarts it.
                if (pkChannel->m_iState == Channel::StatePlaying)
                    ChannelStop(pkInfo);
                if (ChannelPlay(pkInfo, pkChannel->m_bLooped))
                {
                    // The offset goes to the backend channel the play took.
                    if (iRequest == Channel::RequestPlayRandomOffset)
                    {
                        // The draw scales the length: 65534 bytes and a draw of 16383 out of 32767
                        // give about byte 32766.
                        const double dOffset = ChannelGetLengthBytes(pkInfo) * SoundRandom::NextUnit();
                        ChannelSetPosition(pkInfo, static_cast<unsigned int>(std::max(0, FloatToInt(dOffset))));
                    }
                    // Only values above zero count down, so -1 means no time-out, and one set
                    // before the start is dropped.
                    pkChannel->m_dTimeOut = -1.0;
                    pkChannel->m_iRequest = Channel::RequestNone;
                    pkChannel->m_iState = Channel::StatePlaying;
                    Wm3::LogInfo(LOGSND, "SoundRenderer::Update: play, %s", acName);
                    bStarted = true;
                    bAnyStarted = true;
                }
            }
        }
        else if (iRequest == Channel::RequestPause)
        {
            ChannelPause(pkInfo);
            pkChannel->m_iRequest = Channel::RequestNone;
            pkChannel->m_iState = Channel::StatePaused;
        }
        else if (iRequest == Channel::RequestStop)
        {
            ChannelStop(pkInfo);
            pkChannel->m_iRequest = Channel::RequestNone;
            pkChannel->m_iState = Channel::StateStopped;
            Wm3::LogInfo(LOGSND, "SoundRenderer::Update: stop (active), %s", acName);
        }

        // The countdown does not look at the state, so it also runs for a paused channel or one
        // whose play request is still waiting. When it ends, such a request is dropped as well.
        if (pkChannel->m_dTimeOut > 0.0)
        {
            pkChannel->m_dTimeOut -= dElapsed;
            if (pkChannel->m_dTimeOut <= 0.0)
            {
                Wm3::LogInfo(LOGSND, "SoundRenderer::Update: stop (timeout), %s", acName);
                ChannelStop(pkInfo);
                pkChannel->m_iState = Channel::StateStopped;
                pkChannel->m_iRequest = Channel::RequestNone;
            }
        }

        // A started channel is stepped at once, so that it does not sound with old parameters
        // until the next tick.
        if ((pkChannel->m_iState == Channel::StatePlaying && bTick) || bStarted)
            StepChannel(pkInfo, bStarted);
    }

    if (bTick || bAnyStarted)
    {
        if (m_spkListener)
        {
            Listener* pkListener = m_spkListener;
            // Position and factors are sent separately, each only when changed; ClearChanges then
            // resets the listener for the next round.
            if (pkListener->HasPositionChanged())
            {
                SetListener3dPosition(pkListener, pkListener->GetPosition(), pkListener->GetOrientation(),
                                      pkListener->GetVelocity());
            }
            if (pkListener->HaveFactorsChanged())
            {
                const float fDistance = pkListener->GetDistanceFactor();
                const float fRolloff = pkListener->GetRolloffFactor();
                const float fDoppler = pkListener->GetDopplerFactor();
                SetListener3dFactors(pkListener, fDistance, fRolloff, fDoppler);
            }
            pkListener->ClearChanges();
        }
        Finish();
    }

    // Runs after the channel walk has ended, because it refills the same member list.
    if (bTick)
        CollectUnused();
    // The tick moves on by one step and not to the current time, which keeps the pace even: with
    // step 0.2 and last tick 1.0, a call at 1.25 sets 1.2, and the next tick is due at 1.4.
    if (dNow >= m_dLastTick + m_dUpdateGranularity)
        m_dLastTick += m_dUpdateGranularity;
    // After a long gap the missed ticks are skipped. With last tick 1.0 and a call at 3.0, the
    // line above gives 1.2 and this one 2.8, so one further tick is due at once instead of nine.
    if (dNow - m_dUpdateGranularity > m_dLastTick)
        m_dLastTick = dNow - m_dUpdateGranularity;
}

void SoundRenderer::StepChannel(ChannelInfo* pkInfo, bool bStarted)
{
    Channel* pkChannel = pkInfo->spkChannel;
    // The state still says playing but the backend has stopped, so the sound has ended by itself.
    // This is how the state of a sound that runs out returns to stopped.
    if (!ChannelIsPlaying(pkInfo))
    {
        Wm3::LogInfo(LOGSND, "SoundRenderer::Update: stop (finished), %s",
                     static_cast<const char*>(pkChannel->GetName()));
        pkChannel->m_iState = Channel::StateStopped;
        pkChannel->m_iRequest = Channel::RequestNone;
        DeAllocate(pkInfo);
        if (pkChannel->m_bOneShot)
            UnBind(pkChannel);
        // For a one-shot channel UnBind has deleted the record, so nothing below may touch pkInfo.
        return;
    }
    if (bStarted)
    {
        const float fVolume = pkChannel->m_fVolume;
        const float fPan = -2.0f;
        const float fFrequency = static_cast<float>(pkChannel->m_iFrequency);
        ChannelSetParams(pkInfo, fVolume, fPan, fFrequency);
    }
    // The backend gets the whole slide in one call, with start, end and duration.
    if (pkChannel->m_bVolumeChanged)
    {
        const float fFrom = static_cast<float>(pkChannel->m_dVolumeSlideStart);
        const float fTo = static_cast<float>(pkChannel->m_dVolumeSlideEnd);
        const float fTime = static_cast<float>(pkChannel->m_dVolumeSlideTime);
        ChannelVolumeSlide(pkInfo, fFrom, fTo, fTime);
    }
    // The end value becomes the current volume at once, while the backend may still be sliding. It
    // is copied even without a change, so the slide end must hold the wanted volume at all times.
    pkChannel->m_fVolume = static_cast<float>(pkChannel->m_dVolumeSlideEnd);
    pkChannel->m_bVolumeChanged = false;
    // The values decide here, not the changed flag: from 44100 to an end of 22050 one slide is
    // sent, and at the next step both are equal and nothing is.
    if (pkChannel->m_iFrequency != pkChannel->m_iFrequencySlideEnd)
    {
        const float fTime = static_cast<float>(pkChannel->m_dFrequencySlideTime);
        ChannelFrequencySlide(pkInfo, pkChannel->m_iFrequencySlideStart, pkChannel->m_iFrequencySlideEnd, fTime);
    }
    pkChannel->m_iFrequency = pkChannel->m_iFrequencySlideEnd;
    pkChannel->m_bFrequencyChanged = false;
    if (pkChannel->IsExactly(Channel2d::TYPE))
    {
        Channel2d* pkChannel2d = static_cast<Channel2d*>(pkChannel);
        if (pkChannel2d->m_bPanChanged)
        {
            const float fFrom = static_cast<float>(pkChannel2d->m_dPanSlideStart);
            const float fTo = static_cast<float>(pkChannel2d->m_dPanSlideEnd);
            const float fTime = static_cast<float>(pkChannel2d->m_dPanSlideTime);
            ChannelPanSlide(pkInfo, fFrom, fTo, fTime);
            pkChannel2d->m_bPanChanged = false;
        }
    }
    // Without a listener the 3D block is skipped and the changed flag stays set, so the parameters
    // are sent once there is one.
    if (pkChannel->IsExactly(Channel3d::TYPE) && m_spkListener)
    {
        Channel3d* pkChannel3d = static_cast<Channel3d*>(pkChannel);
        if (pkChannel3d->m_b3dChanged)
        {
            ChannelSet3dParams(pkInfo, pkChannel3d->m_fMinDistance, pkChannel3d->m_fMaxDistance,
                               pkChannel3d->m_fInsideAngle, pkChannel3d->m_fOutsideAngle,
                               pkChannel3d->m_fOutsideVolume, pkChannel3d->m_bMuteAtMax);
        }
        pkChannel3d->m_b3dChanged = false;
        // Sent at every step, not just on a change, since no flag tracks the position.
        ChannelSet3dPosition(pkInfo, pkChannel3d->m_kPosition, pkChannel3d->m_kOrientation, pkChannel3d->m_kVelocity);
    }
    // A plug-in that places and fades channels itself does it here.
    ChannelApplyChanges(pkInfo);
}

void SoundRenderer::CollectUnused()
{
    m_kChannels.GetKeys(m_kChannelWalk);
    for (int i = 0; i < m_kChannelWalk.GetQuantity(); ++i)
    {
        ChannelInfo* pkInfo = FindChannelInfo(m_kChannelWalk[i]);
        Channel* pkChannel = pkInfo ? static_cast<Channel*>(pkInfo->spkChannel) : nullptr;
        // One reference means that only the record holds the channel. The walk lists and table
        // keys are plain pointers and add none, which this test relies on. A waiting request keeps
        // the channel bound even if nobody else holds it.
        if (pkChannel && pkChannel->GetReferences() == 1 && pkChannel->m_iState == Channel::StateStopped &&
            pkChannel->m_iRequest == Channel::RequestNone)
        {
            UnBind(pkChannel);
        }
    }
    // Sources follow the channels, so that one released along with its last channel can go in the
    // same pass.
    m_kSources.GetKeys(m_kSourceWalk);
    for (int i = 0; i < m_kSourceWalk.GetQuantity(); ++i)
    {
        SourceInfo* pkInfo = FindSourceInfo(m_kSourceWalk[i]);
        if (pkInfo && pkInfo->spkSource->GetReferences() == 1)
            UnBind(m_kSourceWalk[i]);
    }
}

}  // namespace Sound
