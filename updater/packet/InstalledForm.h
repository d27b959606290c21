#pragma once

// Whether an installed file is written as it is: its path's text behind the
// last '.' is "exe" or "dll", in any letter case. Every other file is
// stored scrambled with its own path as key.
bool IsWrittenPlain(const char* path);

// Whether an installed file is a program, which gets the exec bit: the text
// behind the last '.' is "exe" in any letter case.
bool IsProgramPath(const char* path);
