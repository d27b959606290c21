#pragma once

#include "platform/bass/Bass.h"
#include "sound/AudioHub/ChannelInfo.h"

namespace Sound {

// A channel record of the mixers on the audio library: the channel handle,
// 0 while the channel holds no backend channel.
struct BassChannelInfo : ChannelInfo
{
    HCHANNEL hChannel = 0;
};

}  // namespace Sound
