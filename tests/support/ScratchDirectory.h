#pragma once

#include <string>
#include <vector>

// A fresh temporary directory (mode 0700) for one test, removed with
// everything in it when the object goes.
class ScratchDirectory
{
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& GetPath() const { return m_kPath; }
    std::string operator/(const std::string& name) const { return m_kPath + "/" + name; }

    // Writes `bytes` to the file `name` in the directory and returns its path.
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const;
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_kPath;
};
