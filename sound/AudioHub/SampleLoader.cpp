/*
 * Passes a loader's bytes to the renderer as sample data for the loader's source record.
 */
#include "sound/AudioHub/SampleLoader.h"

#include "sound/AudioHub/SoundRenderer.h"

namespace Sound {

void SampleLoader::CopyData(const unsigned char* aucData, unsigned int uiLength)
{
    m_pkRenderer->LoadSampleFromMemory(m_pkSourceInfo, aucData, uiLength);
}

}  // namespace Sound
