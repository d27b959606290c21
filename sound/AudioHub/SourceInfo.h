#pragma once

#include "platform/wm3/object/Pointer.h"
#include "sound/AudioHub/Loader.h"
#include "sound/AudioHub/Source.h"

namespace Sound {

// The renderer's record of one bound source; the plug-ins extend it.
struct SourceInfo
{
    virtual ~SourceInfo() = default;

    Wm3::Pointer<Source> spkSource;
    // Set while the source is being loaded.
    Wm3::Pointer<Loader> spkLoader;
    // Channels holding a backend channel of this source.
    int iPlaybacks = 0;
    // Loading failed once: it is not tried again.
    bool bLoadFailed = false;
    // The playback limit was logged since the last playback ended.
    bool bLimitLogged = false;
};

}  // namespace Sound
