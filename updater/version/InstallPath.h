#pragma once

// Whether a path from outside (a packet's table, a version file's file list,
// a downloaded file's name) may be written below the installation
// directory: relative, '/' between non-empty components, no "." or ".."
// component, no '\\', ':' or control character, and a directory part of at
// most 259 characters. Everything else could land outside the installation.
bool IsSafeInstallPath(const char* path);

// The same for a bare file name: a safe path without '/'.
bool IsSafeFileName(const char* name);
