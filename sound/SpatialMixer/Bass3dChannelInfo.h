#pragma once

#include "sound/BassMixer/BassChannelInfo.h"

namespace Sound {

// SpatialMixer's channel record: the channel handle.
struct Bass3dChannelInfo : BassChannelInfo
{
};

}  // namespace Sound
