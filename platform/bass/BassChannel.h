#pragma once

#include "platform/bass/AttributeSlide.h"
#include "platform/bass/Bass.h"

#include <AL/al.h>

namespace Bass {

// One playback of a sample: an OpenAL source with the channel's attributes,
// slides and 3D settings. Setting an attribute pushes it to the source;
// the 3D settings wait for Apply3D.
struct BassChannel
{
    HSAMPLE Sample = 0;
    ALuint Source = 0;
    int DataRate = 0;
    int DataChannels = 1;
    DWORD Length = 0;
    DWORD Flags = 0;
    bool Started = false;
    bool Paused = false;

    double Frequency = 0.0;
    double Volume = 100.0;
    double Pan = 0.0;
    AttributeSlide FrequencySlide;
    AttributeSlide VolumeSlide;
    AttributeSlide PanSlide;

    // 3D attributes as set, and whether they wait for Apply3D.
    float MinDistance = 1.0f;
    float MaxDistance = 10000.0f;
    int InsideAngle = 360;
    int OutsideAngle = 360;
    int OutsideVolume = 100;
    BASS_3DVECTOR Position{0.0f, 0.0f, 0.0f};
    BASS_3DVECTOR Front{0.0f, 0.0f, 0.0f};
    BASS_3DVECTOR Velocity{0.0f, 0.0f, 0.0f};
    bool Pending3d = false;

    bool Is3d() const { return (Flags & BASS_FLAG_3D) != 0; }

    // Pushes gain (with the global sample volume, 0 to 100), pitch, loop and
    // (for a 2D channel) the pan to the source.
    void ApplyPlayback(int iGlobalVolume) const;
    // Pushes the 3D settings with the listener's rolloff factor.
    void Apply3d(float fRolloff);
    // Ended: played and stopped by itself.
    bool HasEnded() const;
    // Moves the slides to dNow; true when a value changed.
    bool AdvanceSlides(double dNow);
};

}  // namespace Bass
