#pragma once

#include "platform/wm3/math/Vector3.h"
#include "sound/BassMixer/BassChannelInfo.h"

namespace Sound {

// A slide PanningMixer works out itself: from, to, over renderer-clock
// times start to end.
struct StereoSlide
{
    double dStartTime = 0.0;
    double dEndTime = 0.0;
    double dFrom = 0.0;
    double dTo = 0.0;
    bool bPending = false;
};

// PanningMixer's channel record: the channel handle, the 3D attributes and
// placement it was given, whether the placement changed, and the frequency
// and volume slides it was asked for.
struct BassStereoChannelInfo : BassChannelInfo
{
    float fMinDistance = 0.0f;
    float fMaxDistance = 0.0f;
    float fOutsideVolume = 0.0f;
    bool bMuteAtMax = false;
    Wm3::Vector3<float> kPosition{0.0f, 0.0f, 0.0f};
    Wm3::Vector3<float> kVelocity{0.0f, 0.0f, 0.0f};
    bool bChanged = false;
    StereoSlide kFrequencySlide;
    StereoSlide kVolumeSlide;
};

}  // namespace Sound
