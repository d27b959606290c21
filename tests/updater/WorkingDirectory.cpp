/*
 * Saves the old working directory before switching, and returns to it on destruction.
 */
#include "tests/updater/WorkingDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>

WorkingDirectory::WorkingDirectory(const std::string& directory)
    : m_kPrevious(std::filesystem::current_path().string())
{
    std::filesystem::current_path(directory);
}

WorkingDirectory::~WorkingDirectory()
{
    // Taking an error_code keeps a failed return from throwing out of the destructor.
    std::error_code error;
    std::filesystem::current_path(m_kPrevious, error);
}
