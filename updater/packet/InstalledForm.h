#pragma once

#include "base/core/String.h"

#include <vector>

// Whether an installed file is written as it is: its path's text behind the
// last '.' is "exe" or "dll", in any letter case. Every other file is
// stored scrambled with its own path as key.
bool IsWrittenPlain(const char* path);

// Whether an installed file is a program, which gets the exec bit: the text
// behind the last '.' is "exe" in any letter case.
bool IsProgramPath(const char* path);

// The SHA-256 of a file's bytes in the form WriteUpdateFile stores them,
// into digest (32 bytes). scratch is working room that callers reuse.
void InstalledFormDigest(const char* path, const unsigned char* data, std::size_t length,
                         std::vector<unsigned char>& scratch, unsigned char digest[32]);
