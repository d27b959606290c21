/*
 * The constructor creates a uniquely named directory, File() and Path() give locations in it, and
 * the destructor deletes the tree.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// A fresh temporary directory for one benchmark, removed with everything in
// it when the object goes.
class BenchDirectory
{
public:
    explicit BenchDirectory(const char* prefix)
    {
        // mkdtemp replaces the six X's in place, so it needs a writable string. m_kPath stays
        // empty if it fails.
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()))
            m_kPath = pattern;
    }
    ~BenchDirectory()
    {
        std::error_code error;
        std::filesystem::remove_all(m_kPath, error);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

    std::string File(const char* name) const { return (m_kPath / name).string(); }
    const std::filesystem::path& Path() const { return m_kPath; }

private:
    std::filesystem::path m_kPath;
};
