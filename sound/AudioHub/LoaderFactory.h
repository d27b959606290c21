#pragma once

#include "platform/wm3/object/Pointer.h"
#include "sound/AudioHub/Loader.h"

namespace Sound {

struct SourceInfo;
class SoundRenderer;

// The engine's maker of loaders: one new loader per call for the source of
// the record.
class LoaderFactory
{
public:
    virtual ~LoaderFactory() = default;

    virtual Wm3::Pointer<Loader> CreateSampleLoader(SourceInfo* pkSourceInfo, SoundRenderer* pkRenderer) = 0;
    virtual Wm3::Pointer<Loader> CreateStreamLoader(SourceInfo* pkSourceInfo, SoundRenderer* pkRenderer) = 0;
};

}  // namespace Sound
