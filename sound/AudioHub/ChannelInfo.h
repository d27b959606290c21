#pragma once

#include "platform/wm3/object/Pointer.h"
#include "sound/AudioHub/Channel.h"

namespace Sound {

struct SourceInfo;

// The renderer's record of one bound channel; the plug-ins extend it.
struct ChannelInfo
{
    virtual ~ChannelInfo() = default;

    Wm3::Pointer<Channel> spkChannel;
    // The record of the channel's source, filled by the plug-in's Bind.
    SourceInfo* pkSourceInfo = nullptr;
};

}  // namespace Sound
