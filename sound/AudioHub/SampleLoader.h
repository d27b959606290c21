#pragma once

#include "sound/AudioHub/Loader.h"

namespace Sound {

// A loader whose bytes become a sample (the renderer's LoadSampleFromMemory).
class SampleLoader : public Loader
{
protected:
    using Loader::Loader;

    void CopyData(const unsigned char* aucData, unsigned int uiLength);
};

}  // namespace Sound
