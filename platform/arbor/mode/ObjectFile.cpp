/*
 * Turns an object path into a file name, reads that file and decodes its bytes into the caller's
 * stream, logging which of the two steps failed.
 */
#include "platform/arbor/mode/ObjectFile.h"

#include "base/log/Log.h"

#include <cstring>
#include <vector>

namespace Wm3 {

namespace {

const char* const EXTENSION = ".wmof";

}  // namespace

String GetObjectFileName(const char* acPath)
{
    const String kPath(acPath);
    const size_t uiLength = static_cast<size_t>(kPath.GetLength());
    const size_t uiExtension = std::strlen(EXTENSION);
    // For "scene/bike.wmof", 15 characters, the comparison starts at offset 10. The length test
    // comes first because the unsigned subtraction would wrap for a path shorter than the
    // extension.
    if (uiLength >= uiExtension && std::strcmp(kPath + (uiLength - uiExtension), EXTENSION) == 0)
        return kPath;
    return kPath + EXTENSION;
}

bool LoadObjectFile(const FileIO& rkFiles, const char* acPath, Stream& rkStream)
{
    // Emptied before the read, so a missing file does not leave the objects of an earlier load
    // behind.
    rkStream.RemoveAll();
    const String kFile = GetObjectFileName(acPath);
    std::vector<char> kBytes;
    if (!rkFiles.Load(kFile, kBytes))
    {
        LogError("could not read the object file %s", static_cast<const char*>(kFile));
        return false;
    }
    if (!rkStream.Load(reinterpret_cast<const unsigned char*>(kBytes.data()), static_cast<int>(kBytes.size())))
    {
        LogError("the object file %s was refused: %s", static_cast<const char*>(kFile), rkStream.GetLastError());
        return false;
    }
    return true;
}

}  // namespace Wm3
