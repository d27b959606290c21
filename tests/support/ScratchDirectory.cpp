/*
 * Makes a uniquely named directory and writes test files into it; a failed creation or write is
 * reported as a test failure that lets the test go on.
 */
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

ScratchDirectory::ScratchDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "bx-test-XXXXXX").string();
    // mkdtemp replaces the X letters in place, so pattern then holds the real name. On failure
    // m_kPath stays empty and the destructor removes nothing.
    if (::mkdtemp(pattern.data()))
        m_kPath = pattern;
    else
        ADD_FAILURE() << "cannot create a temporary directory from " << pattern;
}

ScratchDirectory::~ScratchDirectory()
{
    if (!m_kPath.empty())
    {
        // With an error_code, a file system error does not throw out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(m_kPath, error);
    }
}

std::string ScratchDirectory::Write(const std::string& name,
                                    const std::vector<unsigned char>& bytes) const
{
    return Write(name, std::string(bytes.begin(), bytes.end()));
}

std::string ScratchDirectory::Write(const std::string& name, const std::string& bytes) const
{
    const std::string path = *this / name;
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(file.good()) << "cannot write " << path;
    return path;
}
