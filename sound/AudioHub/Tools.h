#pragma once

#include "base/core/String.h"
#include "platform/wm3/object/Pointer.h"
#include "sound/AudioHub/Channel2d.h"
#include "sound/AudioHub/Sample.h"

namespace Sound {

class SoundRenderer;

// Making bound sounds in one call. A null renderer gives the objects
// unbound (sound is off).
class Tools
{
public:
    // A sample of the file at rkPath (relative to the installation).
    static Wm3::Pointer<Sample> CreateSample(SoundRenderer* pkRenderer, const Wm3::String& rkPath);
    // A 2D channel playing pkSource.
    static Wm3::Pointer<Channel2d> Channel2dFromSource(SoundRenderer* pkRenderer, Source* pkSource, bool bFlag);
    // The same, unbound by the renderer once it has finished playing.
    static Wm3::Pointer<Channel2d> OneShot2dFromSource(SoundRenderer* pkRenderer, Source* pkSource, bool bFlag);
};

}  // namespace Sound
