/*
 * Makes loaders that do all their reading in their constructors, so each is already finished or
 * failed when returned. The file access is held by reference and must outlive the factory.
 */
#include "platform/arbor/sound/EngineLoaderFactory.h"

#include "platform/arbor/sound/FileSoundLoader.h"

namespace Wm3 {

Pointer<Sound::Loader> EngineLoaderFactory::CreateSampleLoader(Sound::SourceInfo* pkSourceInfo,
                                                               Sound::SoundRenderer* pkRenderer)
{
    return new FileSampleLoader(m_rkFiles, pkSourceInfo, pkRenderer);
}

Pointer<Sound::Loader> EngineLoaderFactory::CreateStreamLoader(Sound::SourceInfo* pkSourceInfo,
                                                               Sound::SoundRenderer* pkRenderer)
{
    return new FileStreamLoader(m_rkFiles, pkSourceInfo, pkRenderer);
}

}  // namespace Wm3
