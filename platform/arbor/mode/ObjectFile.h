#pragma once

#include "base/core/String.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/wm3/object/Stream.h"

namespace Wm3 {

// Object files: object streams stored as installed data files with the
// extension ".wmof". Paths name them with or without the extension
// ("scene/bike" is the file "scene/bike.wmof").

// The file name of the object path.
String GetObjectFileName(const char* acPath);

// Loads the object file of acPath through rkFiles into rkStream. False, with
// a log line naming the file, when it cannot be read or its stream is
// refused (the stream is empty then).
bool LoadObjectFile(const FileIO& rkFiles, const char* acPath, Stream& rkStream);

}  // namespace Wm3
