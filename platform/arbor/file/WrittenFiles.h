#pragma once

#include "base/core/String.h"

#include <cstddef>

namespace Wm3 {

// Files the program writes itself (the profile file, the system
// configuration) are replaced whole and readable by their owner only.

// Writes data to a new temporary file in the folder of path, syncs it and
// renames it over path, so that path holds either the old or the new content,
// never a part. The file gets mode 0600. False, with a log line and path
// untouched, when any step fails.
bool WriteFileAtomically(const char* path, const void* data, size_t size);

// Removes what saves of path killed before their rename left behind: the
// regular files of this user in path's folder named path's file name +
// ".tmp-" + six letters or digits (the temporary files WriteFileAtomically
// makes) that have not changed for STALE_TEMPORARY_SECONDS, so that a save
// still running in another process keeps its file. One info line for each
// file removed.
constexpr int STALE_TEMPORARY_SECONDS = 60;
void RemoveStaleTemporaryFiles(const char* path);

// Renames path to path + ".bad-YYYYMMDDhhmmss" (the log clock's UTC time),
// adding "-2", "-3", ... when that name is taken, and gives the new name. An
// earlier backup is never replaced. False, with a log line, when the rename
// fails.
bool KeepFileAside(const char* path, String& asidePath);

}  // namespace Wm3
