#pragma once

#include "base/core/String.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Wm3 {

// Read access to the data files of an installation. Paths are relative to
// the installation directory; '\' counts as '/'. A path that could leave the
// directory (an absolute path, a ".." component) or is empty is refused with
// a log line. Installed files are stored scrambled with ScrambleBuffer keyed
// by their relative path, except programs and libraries (names ending in
// ".exe" or ".dll", any letter case); a FileIO in PLAIN storage reads every
// file as it is (a copy of the data that was never scrambled, as tests use).
class FileIO
{
public:
    enum class Storage
    {
        SCRAMBLED,
        PLAIN
    };

    // An empty or null directory stands for the working directory.
    explicit FileIO(const char* installDirectory, Storage storage = Storage::SCRAMBLED);

    const String& GetDirectory() const { return m_kDirectory; }
    Storage GetStorage() const { return m_eStorage; }

    // True when path names a regular file of the installation.
    bool FileExists(const char* path) const;

    // The whole file, descrambled as its storage requires. On failure (a
    // refused path, no such file, not a regular file, unreadable, INT_MAX
    // bytes or more, or more than maxBytes, which is refused with a log line
    // before it is read) the result is false and bytes is empty.
    bool Load(const char* path, std::vector<char>& bytes, size_t maxBytes = SIZE_MAX) const;

    // The key an installed file is scrambled with: path with '\' read as '/'
    // and "." and empty components dropped ("./gui\\gui.xml" gives
    // "gui/gui.xml"). False, with a log line, for a refused path.
    static bool GetRelativePath(const char* path, String& relative);

    // Whether an installed file of this relative path is stored scrambled.
    static bool IsStoredScrambled(const String& relative);

private:
    String m_kDirectory;
    Storage m_eStorage;
};

}  // namespace Wm3
