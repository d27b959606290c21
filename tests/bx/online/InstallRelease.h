#pragma once

#include "tests/updater/UpdateSite.h"

#include <string>

// Writes a release's files into the installation in their installed form,
// as an update leaves them.
void InstallRelease(const std::string& rkInstallation, const FileSet& rkRelease);
