#pragma once

#include "sound/BassMixer/BassSourceInfo.h"

namespace Sound {

// SpatialMixer's source record: the sample handle.
struct Bass3dSourceInfo : BassSourceInfo
{
};

}  // namespace Sound
