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

// Renames path to path + ".bad-YYYYMMDDhhmmss" (the log clock's UTC time),
// adding "-2", "-3", ... when that name is taken, and gives the new name. An
// earlier backup is never replaced. False, with a log line, when the rename
// fails.
bool KeepFileAside(const char* path, String& asidePath);

}  // namespace Wm3
