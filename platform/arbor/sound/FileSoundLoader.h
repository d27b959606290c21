#pragma once

#include "platform/arbor/file/FileIO.h"
#include "sound/AudioHub/FileSource.h"
#include "sound/AudioHub/SampleLoader.h"
#include "sound/AudioHub/SndStreamLoader.h"

#include <vector>

namespace Wm3 {

// The file of a sample or stream source; false, logged, when it cannot be
// read.
bool ReadSoundFile(const FileIO& rkFiles, Sound::SourceInfo* pkSourceInfo, std::vector<char>& rkBytes);

// The engine's loaders: each reads its source's file at once, on the
// caller's thread, through the installation's file access (descrambled; a
// path that would leave the installation is refused). A source whose path
// code marked absolute is read from that path as it is. Read: the bytes go
// to the renderer and the loader is finished; not read: it has failed,
// with a log line.
template <class LoaderBase>
class FileSoundLoader : public LoaderBase
{
public:
    FileSoundLoader(const FileIO& rkFiles, Sound::SourceInfo* pkSourceInfo, Sound::SoundRenderer* pkRenderer)
        : LoaderBase(pkSourceInfo, pkRenderer)
    {
        std::vector<char> kBytes;
        if (!ReadSoundFile(rkFiles, pkSourceInfo, kBytes))
        {
            this->m_bFailed = true;
            return;
        }
        this->CopyData(reinterpret_cast<const unsigned char*>(kBytes.data()), static_cast<unsigned int>(kBytes.size()));
        this->m_bFinished = true;
    }
};

using FileSampleLoader = FileSoundLoader<Sound::SampleLoader>;
using FileStreamLoader = FileSoundLoader<Sound::SndStreamLoader>;

}  // namespace Wm3
