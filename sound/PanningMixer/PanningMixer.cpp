/*
 * Places channels in stereo by its own arithmetic instead of the library's 3D sound. The channel
 * placement, slide and listener setters store what they are given, in the channel records or in
 * the mixer. ChannelApplyChanges then combines those values with the renderer clock and sends a
 * volume and a pan to BASS. A setter therefore has to run before ChannelApplyChanges for its value
 * to count in that step. The changed flags are cleared by a later setter call that brings the same
 * values, not by ChannelApplyChanges.
 */
#include "sound/PanningMixer/PanningMixer.h"

#include "base/core/FloatToInt.h"
#include "sound/AudioHub/Channel3d.h"

#include <algorithm>

namespace Sound {

namespace {

// The cast is unchecked. It holds because NewChannelInfo creates every channel record of this
// mixer as a BassStereoChannelInfo; a change there must be matched here.
BassStereoChannelInfo* AsStereo(ChannelInfo* pkInfo)
{
    return static_cast<BassStereoChannelInfo*>(pkInfo);
}

}  // namespace

// Both switches stay off until Init. With a rolloff of 0 the gain formula in ChannelApplyChanges
// gives min / min, so distance does not lower the volume until SetListener3dFactors brings a
// rolloff.
PanningMixer::PanningMixer(LoaderFactory* pkLoaderFactory)
    : BassMixer(pkLoaderFactory, "PanningMixer", nullptr), m_bPanSwitch(false), m_bUpdateSwitch(false),
      m_kListenerPosition(0.0f, 0.0f, 0.0f), m_kListenerVelocity(0.0f, 0.0f, 0.0f), m_kListenerOrientation(),
      m_fListenerDistance(0.0f), m_fListenerRolloff(0.0f), m_fListenerDoppler(0.0f)
{
}

// Sets the two switches ChannelApplyChanges consults: without m_bPanSwitch the pan is left alone,
// and without m_bUpdateSwitch a step that has no volume to send sends nothing. The result is read
// from m_bInitialised.
bool PanningMixer::Init(int iDevice)
{
    InitBackend(iDevice, 22050);
    m_bPanSwitch = true;
    m_bUpdateSwitch = true;
    return m_bInitialised;
}

// Neither branch asks for the library's 3D flag, because the pan and gain of ChannelApplyChanges
// do the placing. A 3D source is just made mono.
DWORD PanningMixer::GetSampleFlags(bool b3dMode) const
{
    if (m_bHardwareSamples)
        return b3dMode ? static_cast<DWORD>(BASS_FLAG_MONO) : 0u;
    return b3dMode ? BASS_FLAG_SOFTWARE | BASS_FLAG_MONO : BASS_FLAG_SOFTWARE;
}

void PanningMixer::AfterPlay(BassChannelInfo*)
{
    LogInfo("PanningMixer::ChannelPlay: open channels %i, cpu %f", m_iOpenChannels,
            static_cast<double>(GetCPUUtilisation()));
    // Zeroed first, so that the counts logged below are defined even if the query fills in
    // nothing.
    BASS_INFO kInfo{};
    BASS_GetInfo(&kInfo);
    LogInfo("PanningMixer::ChannelPlay: %i/%i sample slots, %i/%i 3d slots free",
            static_cast<int>(kInfo.FreeSampleSlots), m_iFreeSampleSlots, static_cast<int>(kInfo.Free3dSampleSlots),
            m_iFree3dSampleSlots);
}

const char* PanningMixer::GetReserveFailure() const
{
    return "PanningMixer::ChannelReserve: No channel handle allocated";
}

void PanningMixer::SourceSet3dParams(SourceInfo* pkInfo, const float& rfMinDistance, const float& rfMaxDistance,
                                     const float&, const float&, const float& rfOutsideVolume,
                                     const bool& rbMuteAtMax)
{
    if (!IsReady() || !GetSampleHandle(pkInfo))
        return;
    BassStereoSourceInfo* pkStereo = static_cast<BassStereoSourceInfo*>(pkInfo);
    pkStereo->fMinDistance = rfMinDistance;
    pkStereo->fMaxDistance = rfMaxDistance;
    pkStereo->fOutsideVolume = rfOutsideVolume;
    pkStereo->bMuteAtMax = rbMuteAtMax;
}

// The sample's info is read before it is written because BASS_SampleSetInfo takes the whole
// structure; the other fields go back as they were. The mode is recorded only once that read has
// succeeded.
void PanningMixer::SourceSet3dMode(SourceInfo* pkInfo, bool b3dMode)
{
    const HSAMPLE hSample = GetSampleHandle(pkInfo);
    BASS_SAMPLE kInfo{};
    if (!hSample || !BASS_SampleGetInfo(hSample, &kInfo))
        return;
    static_cast<BassStereoSourceInfo*>(pkInfo)->b3dMode = b3dMode;
    kInfo.Flags = b3dMode ? static_cast<DWORD>(BASS_FLAG_MONO) : 0u;
    BASS_SampleSetInfo(hSample, &kInfo);
}

void PanningMixer::ChannelSetParams(ChannelInfo* pkInfo, const float& rfVolume, const float& rfPan,
                                    const float& rfFrequency)
{
    BassMixer::ChannelSetParams(pkInfo, rfVolume, rfPan, rfFrequency);
    // The volume set is what the distance gain later scales.
    const int iVolume = ToBassVolume(rfVolume);
    if (iVolume >= 0 && iVolume <= 100)
    {
        // From and to get the same value, so a slide still running holds this volume until its end
        // time instead of moving on. A volume outside 0 to 100 leaves the record as it was.
        StereoSlide& rkSlide = AsStereo(pkInfo)->kVolumeSlide;
        rkSlide.dFrom = rkSlide.dTo = rfVolume;
    }
}

// Stores the values without raising bChanged; they are used when ChannelApplyChanges next places
// the channel.
void PanningMixer::ChannelSet3dParams(ChannelInfo* pkInfo, const float& rfMinDistance, const float& rfMaxDistance,
                                      const float&, const float&, const float& rfOutsideVolume,
                                      const bool& rbMuteAtMax)
{
    if (!IsReady())
        return;
    BassStereoChannelInfo* pkStereo = AsStereo(pkInfo);
    pkStereo->fMinDistance = rfMinDistance;
    pkStereo->fMaxDistance = rfMaxDistance;
    pkStereo->fOutsideVolume = rfOutsideVolume;
    pkStereo->bMuteAtMax = rbMuteAtMax;
}

void PanningMixer::ChannelSet3dPosition(ChannelInfo* pkInfo, const Wm3::Vector3<float>& rkPosition,
                                        const Wm3::Matrix3<float>&, const Wm3::Vector3<float>& rkVelocity)
{
    if (!IsReady())
        return;
    BassStereoChannelInfo* pkStereo = AsStereo(pkInfo);
    // The same placement given twice is what clears the flag. A channel that moved therefore
    // counts as changed until the next call that brings equal values.
    if (pkStereo->kPosition == rkPosition && pkStereo->kVelocity == rkVelocity)
    {
        pkStereo->bChanged = false;
        return;
    }
    pkStereo->kPosition = rkPosition;
    pkStereo->kVelocity = rkVelocity;
    pkStereo->bChanged = true;
}

void PanningMixer::ChannelFrequencySlide(ChannelInfo* pkInfo, const int& riFrom, const int& riTo,
                                         const float& rfSeconds)
{
    if (!IsReady())
        return;
    StereoSlide& rkSlide = AsStereo(pkInfo)->kFrequencySlide;
    // The slide starts at the current renderer clock and replaces an earlier one whole, even if
    // that was still running.
    rkSlide = StereoSlide{m_dRendererClock, m_dRendererClock + rfSeconds, static_cast<double>(riFrom),
                          static_cast<double>(riTo), true};
}

void PanningMixer::ChannelVolumeSlide(ChannelInfo* pkInfo, const float& rfFrom, const float& rfTo,
                                      const float& rfSeconds)
{
    if (!IsReady())
        return;
    StereoSlide& rkSlide = AsStereo(pkInfo)->kVolumeSlide;
    // With 0 seconds the end time equals the clock, so ChannelApplyChanges skips the interpolation
    // and goes straight to the target. bPending makes sure that this single step is taken.
    rkSlide = StereoSlide{m_dRendererClock, m_dRendererClock + rfSeconds, rfFrom, rfTo, true};
}

void PanningMixer::ChannelApplyChanges(ChannelInfo* pkInfo)
{
    BassStereoChannelInfo* pkStereo = AsStereo(pkInfo);
    StereoSlide& rkVolume = pkStereo->kVolumeSlide;
    // Only 3D channels are placed; the listener means nothing to a 2D one.
    const bool bIs3d = pkStereo->spkChannel->IsExactly(Channel3d::TYPE);
    // A moved listener changes the direction and distance of 3D channels that stood still, so
    // either flag is enough.
    const bool bPlaced = bIs3d && (pkStereo->bChanged || m_bListenerChanged);
    if (!bPlaced && !rkVolume.bPending && !pkStereo->kFrequencySlide.bPending)
        return;

    float fPan = 0.0f;
    float fGain = 1.0f;
    if (bPlaced)
    {
        Wm3::Vector3<float> kDirection = pkStereo->kPosition - m_kListenerPosition;
        const float fDistance = kDirection.Length() * m_fDistanceFactor;
        // Leaves before anything is sent or a pending flag is cleared, so a slide asked for in the
        // meantime is still pending at a later step.
        if (fDistance > pkStereo->fMaxDistance)
            return;
        kDirection.Normalize();
        // Elements 0, 3 and 6 form the first column of the row-major orientation, taken as the
        // listener's side axis. A source along it gets pan 1, one on the opposite side -1, and one
        // straight ahead 0.
        const Wm3::Vector3<float> kAxis(m_kListenerOrientation[0], m_kListenerOrientation[3],
                                        m_kListenerOrientation[6]);
        fPan = std::clamp(kDirection.Dot(kAxis), -1.0f, 1.0f);
        // Full volume up to min distance; never louder, never 0 / 0.
        const float fMin = pkStereo->fMinDistance;
        // For min 10, distance 30 and rolloff 1 this is 10 + 20 * 2 = 50, a gain of 0.2. At
        // distance 2 it is 10 - 16 = -6, which the next line turns into full volume.
        const float fDenominator = fMin + (fDistance - fMin) * m_fListenerRolloff * 2.0f;
        fGain = fDenominator > 0.0f ? std::min(1.0f, fMin / fDenominator) : 1.0f;
    }

    // BASS reads a volume of -1 and a pan of -101 as leave unchanged, so whatever is not worked
    // out below stays as it is.
    int iVolume = -1;
    int iPan = -101;
    bool bSend = false;
    if (bPlaced || rkVolume.bPending || m_dRendererClock < rkVolume.dEndTime)
    {
        if (m_dRendererClock < rkVolume.dEndTime)
        {
            // Aims one update ahead, since the library needs time to slide there, but never past
            // the end. For a slide from 10 s to 12 s, at clock 10.5 with a granularity of 0.5, the
            // time is 11 and the share 0.5. The divisor is above 0 here because the clock has not
            // yet reached the end time.
            const double dTime = std::min(m_dRendererClock + m_dUpdateGranularity, rkVolume.dEndTime);
            const double dShare = (dTime - rkVolume.dStartTime) / (rkVolume.dEndTime - rkVolume.dStartTime);
            iVolume = FloatToInt((rkVolume.dFrom + (rkVolume.dTo - rkVolume.dFrom) * dShare) * fGain * 100.0);
        }
        else
        {
            // An ended (or instant) slide, or a move: the target times the gain.
            iVolume = FloatToInt(rkVolume.dTo * fGain * 100.0);
            rkVolume.bPending = false;
        }
        bSend = true;
        if (m_bPanSwitch && bIs3d)
            iPan = FloatToInt(fPan * 100.0);
    }
    StereoSlide& rkFrequency = pkStereo->kFrequencySlide;
    const bool bFrequencyDue = rkFrequency.bPending;
    if (m_dRendererClock >= rkFrequency.dEndTime)
        rkFrequency.bPending = false;
    // The lower bound is -1 and not 0 so that an untouched iVolume still means leave unchanged.
    if (((bPlaced || bFrequencyDue) && m_bUpdateSwitch) || bSend)
        BASS_ChannelSlideAttributes(pkStereo->hChannel, -1, std::clamp(iVolume, -1, 100), iPan, 100);
}

void PanningMixer::SetListener3dPosition(Listener*, const Wm3::Vector3<float>& rkPosition,
                                         const Wm3::Matrix3<float>& rkOrientation,
                                         const Wm3::Vector3<float>& rkVelocity)
{
    if (!IsReady())
        return;
    // Must be worked out before the members below are overwritten, or the comparison would always
    // find them equal.
    m_bListenerChanged = m_kListenerPosition != rkPosition || m_kListenerVelocity != rkVelocity ||
                         m_kListenerOrientation != rkOrientation;
    m_kListenerPosition = rkPosition;
    m_kListenerVelocity = rkVelocity;
    m_kListenerOrientation = rkOrientation;
}

// The rolloff enters the gain the next time ChannelApplyChanges places a channel; storing it does
// not mark the listener as changed.
void PanningMixer::SetListener3dFactors(Listener*, const float& rfDistance, const float& rfRolloff,
                                        const float& rfDoppler)
{
    if (!IsReady())
        return;
    m_fListenerDistance = rfDistance;
    m_fListenerRolloff = rfRolloff;
    m_fListenerDoppler = rfDoppler;
}

}  // namespace Sound
