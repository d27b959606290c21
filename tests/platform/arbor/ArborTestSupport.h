#pragma once

#include <filesystem>
#include <memory>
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

// Records the process log while it lives (every level the default category
// lets through: errors, warnings and infos).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when a recorded line holds fragment.
    bool Contains(const std::string& fragment) const;
    size_t GetLineQuantity() const { return m_pkLines->size(); }

private:
    std::shared_ptr<std::vector<std::string>> m_pkLines;
};
