#pragma once

#include <string>

// The option file (config.bin): option text in command-line form, scrambled
// whole with the file's path text as given as key.

// The plain option text; false when the file cannot be read.
bool LoadConfigFile(const std::string& path, std::string& text);

// Writes text scrambled to a temporary file beside path, flushed to disk,
// and renames it over path, so the file is always the old or the new one.
bool SaveConfigFile(const std::string& path, const std::string& text);

// 32 lower-case hex digits of 16 random bytes.
std::string MakeInstallationId();
