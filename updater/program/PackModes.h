#pragma once

#include "base/options/Command.h"

#include <string>

class UpdaterRun;

// The packing tool's modes of the Updater program; each reports its errors
// through the run and ends it.

// Writes "path digest\n" to standard output: the SHA-256 of the file's
// stored bytes as a version file's Updater line carries it ("0" when the
// file cannot be read).
void RunHashMode(const std::string& path);

// Unpacks a packet file (scrambled with its name) into the installation.
bool RunInstallMode(const std::string& path, UpdaterRun& run);

// Builds a release from the options old_version, old_hashes, new_version,
// new_hashes, source, target, tag and url, and prints
// "versionhash <new_version> <hash>".
bool RunReleaseMode(Wm3::Command& options, UpdaterRun& run);
