#pragma once

#include "platform/arbor/file/FileIO.h"
#include "sound/AudioHub/LoaderFactory.h"

namespace Wm3 {

// The loader factory the engine gives its sound renderer: loaders that read
// through the installation's file access (FileSoundLoader.h).
class EngineLoaderFactory : public Sound::LoaderFactory
{
public:
    explicit EngineLoaderFactory(const FileIO& rkFiles) : m_rkFiles(rkFiles) {}

    Pointer<Sound::Loader> CreateSampleLoader(Sound::SourceInfo* pkSourceInfo,
                                              Sound::SoundRenderer* pkRenderer) override;
    Pointer<Sound::Loader> CreateStreamLoader(Sound::SourceInfo* pkSourceInfo,
                                              Sound::SoundRenderer* pkRenderer) override;

private:
    const FileIO& m_rkFiles;
};

}  // namespace Wm3
