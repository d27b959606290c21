/*
 * Converts a release to its installed form and writes each file below the installation, replacing
 * files of the same path and leaving others alone.
 */
#include "tests/bx/online/InstallRelease.h"

#include <filesystem>
#include <fstream>

void InstallRelease(const std::string& rkInstallation, const FileSet& rkRelease)
{
    for (const auto& [rkPath, rkBytes] : InstalledForm(rkRelease))
    {
        const std::string kPath = rkInstallation + "/" + rkPath;
        // An ofstream does not create missing folders; existing ones are accepted here.
        std::filesystem::create_directories(std::filesystem::path(kPath).parent_path());
        std::ofstream(kPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(rkBytes.data()), static_cast<std::streamsize>(rkBytes.size()));
    }
}
