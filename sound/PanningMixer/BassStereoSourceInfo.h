#pragma once

#include "sound/BassMixer/BassSourceInfo.h"

namespace Sound {

// PanningMixer's source record: the sample handle, the 3D mode and the 3D
// attributes it was given (kept, not used).
struct BassStereoSourceInfo : BassSourceInfo
{
    BASS_SAMPLE kSampleInfo{};
    bool b3dMode = false;
    float fMinDistance = 0.0f;
    float fMaxDistance = 0.0f;
    float fOutsideVolume = 0.0f;
    bool bMuteAtMax = false;
};

}  // namespace Sound
