/*
 * Gives a test a uniquely named directory for as long as the object lives.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh directory (mode 0700) of a test's own, removed with its content.
class OsTestDirectory
{
public:
    OsTestDirectory()
    {
        // mkdtemp writes the name over the X characters, so this must be a writable array.
        char pattern[] = "/tmp/bx-os-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        m_kPath = made ? made : "";
    }
    ~OsTestDirectory()
    {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_kPath, ignored);
    }
    // A copy would delete the directory while the other object still uses it.
    OsTestDirectory(const OsTestDirectory&) = delete;
    OsTestDirectory& operator=(const OsTestDirectory&) = delete;

    const std::string& GetPath() const { return m_kPath; }
    std::string operator/(const std::string& name) const { return m_kPath + "/" + name; }

private:
    std::string m_kPath;
};
