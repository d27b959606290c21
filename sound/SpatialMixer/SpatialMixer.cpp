/*
 * Translates the engine's sound settings into BASS calls and leaves distance, cone and doppler
 * work to the library. Apart from the records of the base class it keeps no state: each setter
 * converts its values to the library's units, whole degrees, volumes of 0 to 100 and milliseconds,
 * and passes them on at once. Changes to 3D positions, attributes and factors are only collected
 * by BASS until Finish applies them together, so Finish has to come after the 3D setters of an
 * update.
 */
#include "sound/SpatialMixer/SpatialMixer.h"

#include "sound/AudioHub/SoundLog.h"

#include <algorithm>

namespace Sound {

SpatialMixer::SpatialMixer(LoaderFactory* pkLoaderFactory) : BassMixer(pkLoaderFactory, "SpatialMixer", &LOGSND) {}

// Opens the output at 44100 Hz before calling Start. The result is taken from m_bInitialised, not
// from either call.
bool SpatialMixer::Init(int iDevice)
{
    InitBackend(iDevice, 44100);
    Start();
    return m_bInitialised;
}

// BASS plays only mono samples in 3D, so the 3D and mono flags go together. Hardware samples
// differ just by leaving out the software flag.
DWORD SpatialMixer::GetSampleFlags(bool b3dMode) const
{
    if (m_bHardwareSamples)
        return b3dMode ? BASS_FLAG_3D | BASS_FLAG_MONO : 0;
    return b3dMode ? BASS_FLAG_SOFTWARE | BASS_FLAG_3D | BASS_FLAG_MONO : BASS_FLAG_SOFTWARE;
}

// Gives the channel full volume and a centred pan before it plays. The frequency of -1 stands for
// no target, the same value that ChannelFrequencySlide refuses to send.
void SpatialMixer::BeforePlay(BassChannelInfo* pkInfo)
{
    const float fVolume = 1.0f;
    const float fPan = 0.0f;
    const float fFrequency = -1.0f;
    ChannelSetParams(pkInfo, fVolume, fPan, fFrequency);
}

void SpatialMixer::AfterPlay(BassChannelInfo*)
{
    BASS_INFO kInfo{};
    BASS_GetInfo(&kInfo);
}

const char* SpatialMixer::GetReserveFailure() const
{
    return "SpatialMixer::ChannelReserve: Channel could not be allocated";
}

// Changes the defaults stored in the sample. The current info is fetched first because
// BASS_SampleSetInfo takes the whole structure, and fields not set here must keep their values.
void SpatialMixer::SourceSet3dParams(SourceInfo* pkInfo, const float& rfMinDistance, const float& rfMaxDistance,
                                     const float& rfInsideAngle, const float& rfOutsideAngle,
                                     const float& rfOutsideVolume, const bool&)
{
    const HSAMPLE hSample = GetSampleHandle(pkInfo);
    BASS_SAMPLE kInfo{};
    if (!IsReady() || !hSample || !BASS_SampleGetInfo(hSample, &kInfo))
        return;
    // An angle out of range on either side becomes 360, a full sphere without a cone: 400 and -10
    // both give 360, while 90 stays 90. The test is done on the signed value, since a negative
    // number cast to DWORD would turn into a huge one.
    auto oAngle = [](float fRadians) {
        const int iDegrees = ToDegrees(fRadians);
        return static_cast<DWORD>(iDegrees > 360 || iDegrees < 0 ? 360 : iDegrees);
    };
    kInfo.MinDistance = rfMinDistance;
    kInfo.MaxDistance = rfMaxDistance;
    kInfo.InsideAngle = oAngle(rfInsideAngle);
    kInfo.OutsideAngle = oAngle(rfOutsideAngle);
    // The library keeps the outside volume within 0 to 100.
    kInfo.OutsideVolume = static_cast<DWORD>(std::max(0, ToBassVolume(rfOutsideVolume)));
    BASS_SampleSetInfo(hSample, &kInfo);
}

// Rewrites the flags in a copy of the sample's info, so the distances and angles set by
// SourceSet3dParams survive a change of mode.
void SpatialMixer::SourceSet3dMode(SourceInfo* pkInfo, bool b3dMode)
{
    const HSAMPLE hSample = GetSampleHandle(pkInfo);
    BASS_SAMPLE kInfo{};
    if (!hSample || !BASS_SampleGetInfo(hSample, &kInfo))
        return;
    LogInfo("SpatialMixer::SourceSet3dMode %d", b3dMode ? 1 : 0);
    kInfo.Flags = b3dMode ? static_cast<DWORD>(BASS_FLAG_3D) : 0u;
    BASS_SampleSetInfo(hSample, &kInfo);
}

void SpatialMixer::ChannelSet3dParams(ChannelInfo* pkInfo, const float& rfMinDistance, const float& rfMaxDistance,
                                      const float& rfInsideAngle, const float& rfOutsideAngle,
                                      const float& rfOutsideVolume, const bool&)
{
    if (!IsReady())
        return;
    // Mode 0 is normal 3D processing. BASS reads -1 in the angles and the outside volume as leave
    // unchanged, so the clamps to 0 keep a negative input from being taken that way. Unlike in
    // SourceSet3dParams, a negative angle becomes 0 here and not 360.
    BASS_ChannelSet3DAttributes(GetChannelHandle(pkInfo), 0, rfMinDistance, rfMaxDistance,
                                std::clamp(ToDegrees(rfInsideAngle), 0, 360),
                                std::clamp(ToDegrees(rfOutsideAngle), 0, 360),
                                std::clamp(ToBassVolume(rfOutsideVolume), 0, 100));
}

// Copies the components in order, with no change of axes or sign.
BASS_3DVECTOR SpatialMixer::makeBassVect(const Wm3::Vector3<float>& rkVector)
{
    return BASS_3DVECTOR{rkVector[0], rkVector[1], rkVector[2]};
}

void SpatialMixer::ChannelSet3dPosition(ChannelInfo* pkInfo, const Wm3::Vector3<float>& rkPosition,
                                        const Wm3::Matrix3<float>& rkOrientation,
                                        const Wm3::Vector3<float>& rkVelocity)
{
    if (!IsReady())
        return;
    const BASS_3DVECTOR kPosition = makeBassVect(rkPosition);
    // The third column of the orientation is the way the channel faces, which matters for its
    // cone. With an identity matrix that is (0, 0, 1); the listener uses the same column negated.
    const BASS_3DVECTOR kFront{rkOrientation[2], rkOrientation[5], rkOrientation[8]};
    const BASS_3DVECTOR kVelocity = makeBassVect(rkVelocity);
    BASS_ChannelSet3DPosition(GetChannelHandle(pkInfo), &kPosition, &kFront, &kVelocity);
}

void SpatialMixer::ChannelFrequencySlide(ChannelInfo* pkInfo, const int&, const int& riTo, const float& rfSeconds)
{
    // Sent whenever there is a target: a new channel's frequency is -1, and
    // its first change must be heard.
    if (!IsReady() || riTo == -1)
        return;
    // The start value is not used, as BASS slides from the channel's current frequency. A time of
    // 0 or less sets the target at once. The -1 and -101 leave volume and pan alone.
    if (rfSeconds > 0.0f)
        BASS_ChannelSlideAttributes(GetChannelHandle(pkInfo), riTo, -1, -101,
                                    static_cast<DWORD>(ToMilliseconds(rfSeconds)));
    else
        BASS_ChannelSetAttributes(GetChannelHandle(pkInfo), riTo, -1, -101);
}

void SpatialMixer::ChannelVolumeSlide(ChannelInfo* pkInfo, const float&, const float& rfTo, const float& rfSeconds)
{
    if (!IsReady())
        return;
    // Clamped at 0 because -1 would tell the library to leave the volume as it is, and a negative
    // target would then be ignored instead of silencing the channel.
    const int iVolume = std::clamp(ToBassVolume(rfTo), 0, 100);
    if (rfSeconds > 0.0f)
    {
        BASS_ChannelSlideAttributes(GetChannelHandle(pkInfo), -1, iVolume, -101,
                                    static_cast<DWORD>(ToMilliseconds(rfSeconds)));
    }
    else
    {
        LogInfo("SpatialMixer::ChannelVolumeSlide: set volume (%d), %s", iVolume,
                static_cast<const char*>(pkInfo->spkChannel->GetName()));
        BASS_ChannelSetAttributes(GetChannelHandle(pkInfo), -1, iVolume, -101);
    }
}

void SpatialMixer::SetListener3dPosition(Listener*, const Wm3::Vector3<float>& rkPosition,
                                         const Wm3::Matrix3<float>& rkOrientation,
                                         const Wm3::Vector3<float>& rkVelocity)
{
    if (!IsReady())
        return;
    const BASS_3DVECTOR kPosition = makeBassVect(rkPosition);
    const BASS_3DVECTOR kVelocity = makeBassVect(rkVelocity);
    // The listener looks along the negated third column and has the second as its top: an identity
    // matrix gives front (0, 0, -1) and top (0, 1, 0). Change the signs here and in
    // ChannelSet3dPosition only with the other in view.
    const BASS_3DVECTOR kFront{-rkOrientation[2], -rkOrientation[5], -rkOrientation[8]};
    const BASS_3DVECTOR kTop{rkOrientation[1], rkOrientation[4], rkOrientation[7]};
    BASS_Set3DPosition(&kPosition, &kVelocity, &kFront, &kTop);
}

void SpatialMixer::SetListener3dFactors(Listener*, const float& rfDistance, const float& rfRolloff,
                                        const float& rfDoppler)
{
    if (!IsReady())
        return;
    LogInfo("SpatialMixer: SetListener3dFactors: dist:%f, roll:%f, dopp:%f", static_cast<double>(rfDistance),
            static_cast<double>(rfRolloff), static_cast<double>(rfDoppler));
    BASS_Set3DFactors(rfDistance, rfRolloff, rfDoppler);
}

// BASS holds back 3D changes until BASS_Apply3D, so without this call new positions, attributes
// and factors would not be heard.
void SpatialMixer::Finish()
{
    if (IsReady())
        BASS_Apply3D();
}

}  // namespace Sound
