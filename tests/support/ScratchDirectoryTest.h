#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A fresh temporary directory for each test, removed afterwards.
class ScratchDirectoryTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The path of name inside the directory.
    std::string PathOf(const std::string& name) const;
    // Writes bytes to name (making its folders) and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // The bytes of a file; empty when it cannot be read.
    static std::string Read(const std::string& path);
    // The names in the directory, sorted.
    std::vector<std::string> ListNames() const;

    std::filesystem::path m_kDirectory;
};
