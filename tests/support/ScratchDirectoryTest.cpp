/*
 * Makes the directory in SetUp, removes it in TearDown and resolves names against m_kDirectory in
 * between. Read is the exception: it takes a full path, as PathOf and Write return it.
 */
#include "tests/support/ScratchDirectoryTest.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

void ScratchDirectoryTest::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "arbor-XXXXXX").string();
    // A fatal failure here leaves m_kDirectory unset and keeps the test body from running.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_kDirectory = pattern;
}

void ScratchDirectoryTest::TearDown()
{
    std::filesystem::remove_all(m_kDirectory);
}

std::string ScratchDirectoryTest::PathOf(const std::string& name) const
{
    return (m_kDirectory / name).string();
}

std::string ScratchDirectoryTest::Write(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path path = m_kDirectory / name;
    // A name such as "a/b.txt" needs folder a first; an existing folder is no error.
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes with this statement, before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string ScratchDirectoryTest::Read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> ScratchDirectoryTest::ListNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_kDirectory))
        names.push_back(entry.path().filename().string());
    // The iterator promises no order, so sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}
