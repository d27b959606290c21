#pragma once

#include <cstdint>

// Writes one installation file at path (relative to the working directory)
// after creating its directories: scrambled in place with its path as key
// unless it is a program or library, to a temporary file beside it that is
// then renamed over the old one, so the file is always either old or new.
// Programs get the exec bit. False when the path is not a safe installation
// path or the file cannot be written; a file of length 0 that cannot be
// written counts as written.
bool WriteUpdateFile(const char* path, unsigned char* data, std::uint32_t length);

// Creates every directory level of path, each level up to the next '/'; a
// level that cannot be made (other than an existing one) is reported with
// ShowSystemError and the walk goes on. Always true.
bool CreateDirectories(const char* path);
