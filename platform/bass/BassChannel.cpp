/*
 * Carries a channel's stored attributes over to its OpenAL source. ApplyPlayback and Apply3d push
 * them, while AdvanceSlides changes just the stored numbers, so its caller must push them
 * afterwards. HasEnded goes the other way and asks the source whether playback ran out.
 */
#include "platform/bass/BassChannel.h"

#include <cmath>

namespace Bass {

void BassChannel::ApplyPlayback(int iGlobalVolume) const
{
    // Volume 50 under a global volume of 80 gives gain 0.4; Frequency 22050 on 44100 Hz data gives
    // pitch 0.5.
    alSourcef(Source, AL_GAIN, static_cast<float>(Volume / 100.0 * iGlobalVolume / 100.0));
    alSourcef(Source, AL_PITCH, static_cast<float>(Frequency / DataRate));
    alSourcei(Source, AL_LOOPING, (Flags & BASS_FLAG_LOOP) ? AL_TRUE : AL_FALSE);
    if (!Is3d())
    {
        // A 2D channel sits on a unit circle around the listener, in front,
        // as far right or left as its pan, never attenuated.
        const float fX = static_cast<float>(Pan / 100.0);
        alSourcei(Source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(Source, AL_ROLLOFF_FACTOR, 0.0f);
        // Pan 60 gives x 0.6 and z -0.8. Pan must stay within -100 to 100, or the root is taken of
        // a negative number.
        alSource3f(Source, AL_POSITION, fX, 0.0f, -std::sqrt(1.0f - fX * fX));
    }
}

void BassChannel::Apply3d(float fRolloff)
{
    alSourcei(Source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(Source, AL_REFERENCE_DISTANCE, MinDistance);
    alSourcef(Source, AL_MAX_DISTANCE, MaxDistance);
    alSourcef(Source, AL_ROLLOFF_FACTOR, fRolloff);
    alSourcef(Source, AL_CONE_INNER_ANGLE, static_cast<float>(InsideAngle));
    alSourcef(Source, AL_CONE_OUTER_ANGLE, static_cast<float>(OutsideAngle));
    alSourcef(Source, AL_CONE_OUTER_GAIN, static_cast<float>(OutsideVolume) / 100.0f);
    alSource3f(Source, AL_POSITION, Position.x, Position.y, Position.z);
    alSource3f(Source, AL_DIRECTION, Front.x, Front.y, Front.z);
    alSource3f(Source, AL_VELOCITY, Velocity.x, Velocity.y, Velocity.z);
    Pending3d = false;
}

bool BassChannel::HasEnded() const
{
    // A channel made but not yet played keeps its slot; a paused one does too, since its state is
    // AL_PAUSED.
    if (!Started)
        return false;
    ALint iState = AL_STOPPED;
    alGetSourcei(Source, AL_SOURCE_STATE, &iState);
    return iState == AL_STOPPED;
}

bool BassChannel::AdvanceSlides(double dNow)
{
    bool bChanged = false;
    if (FrequencySlide.IsActive())
    {
        Frequency = FrequencySlide.ValueAt(dNow);
        bChanged = true;
    }
    if (VolumeSlide.IsActive())
    {
        Volume = VolumeSlide.ValueAt(dNow);
        bChanged = true;
    }
    if (PanSlide.IsActive())
    {
        Pan = PanSlide.ValueAt(dNow);
        bChanged = true;
    }
    return bChanged;
}

}  // namespace Bass
