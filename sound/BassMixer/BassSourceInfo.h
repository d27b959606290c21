#pragma once

#include "platform/bass/Bass.h"
#include "sound/AudioHub/SourceInfo.h"

namespace Sound {

// A source record of the mixers on the audio library: the sample handle, 0
// until the sample is loaded.
struct BassSourceInfo : SourceInfo
{
    HSAMPLE hSample = 0;
};

}  // namespace Sound
