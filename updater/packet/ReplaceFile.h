#pragma once

#include <cstddef>
#include <sys/types.h>

// Writes length bytes to "path.updating" with mode, flushes it to disk and
// renames it over path, so that path is always either the old file or the
// whole new one. False (the temporary file removed) when any step fails.
bool ReplaceFile(const char* path, const void* data, std::size_t length, mode_t mode);
