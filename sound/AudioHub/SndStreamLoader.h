#pragma once

#include "sound/AudioHub/Loader.h"

namespace Sound {

// A loader whose bytes feed a stream (the renderer's LoadStreamFromMemory).
class SndStreamLoader : public Loader
{
protected:
    using Loader::Loader;

    void CopyData(const unsigned char* aucData, unsigned int uiLength);
};

}  // namespace Sound
