/*
 * Fetches the whole file behind a sound source into memory, picking the plain file system or the
 * engine's file access by the kind of path.
 */
#include "platform/arbor/sound/FileSoundLoader.h"

#include "base/log/Log.h"
#include "sound/AudioHub/SourceInfo.h"

#include <fstream>
#include <iterator>

namespace Wm3 {

bool ReadSoundFile(const FileIO& rkFiles, Sound::SourceInfo* pkSourceInfo, std::vector<char>& rkBytes)
{
    const auto* pkFileSource = dynamic_cast<const Sound::FileSource*>(static_cast<Sound::Source*>(pkSourceInfo->spkSource));
    // Other kinds of source have no path to read or to log.
    if (!pkFileSource)
        return false;
    const char* acPath = pkFileSource->GetPath();
    bool bRead = false;
    if (pkFileSource->IsAbsolutePath())
    {
        std::ifstream kFile(acPath, std::ios::binary);
        rkBytes.assign(std::istreambuf_iterator<char>(kFile), std::istreambuf_iterator<char>());
        // An empty file that opens counts as read and gives no bytes.
        bRead = kFile.is_open() && !kFile.bad();
    }
    else
    {
        bRead = rkFiles.Load(acPath, rkBytes);
    }
    if (!bRead)
        LogError("could not read the sound file %s", acPath);
    return bRead;
}

}  // namespace Wm3
