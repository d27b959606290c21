/*
 * Passes a loader's bytes to the renderer as stream data for the loader's source record.
 */
#include "sound/AudioHub/SndStreamLoader.h"

#include "sound/AudioHub/SoundRenderer.h"

namespace Sound {

void SndStreamLoader::CopyData(const unsigned char* aucData, unsigned int uiLength)
{
    m_pkRenderer->LoadStreamFromMemory(m_pkSourceInfo, aucData, uiLength);
}

}  // namespace Sound
