/*
 * Gives a test a temporary directory that lives as long as the object. The constructor creates it
 * under a unique name, Write puts files into it and returns their paths, and the destructor
 * removes it with its contents.
 */
#include "tests/base/digest/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

ScratchDirectory::ScratchDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "bx-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, hence the writable string. The path is stored only on
    // success, so an empty path tells the destructor that there is nothing to remove.
    if (::mkdtemp(pattern.data()))
        m_kPath = pattern;
    else
        ADD_FAILURE() << "cannot create a temporary directory from " << pattern;
}

ScratchDirectory::~ScratchDirectory()
{
    if (!m_kPath.empty())
    {
        std::error_code error;
        // This form reports errors through its argument; an exception leaving a destructor would
        // end the program.
        std::filesystem::remove_all(m_kPath, error);
    }
}

std::string ScratchDirectory::Write(const std::string& name,
                                    const std::vector<unsigned char>& bytes) const
{
    const std::string path = m_kPath + "/" + name;
    // Opening truncates, so a name can be written again with new content.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(file.good()) << "cannot write " << path;
    return path;
}
