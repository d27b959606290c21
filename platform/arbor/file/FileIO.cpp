/*
 * Reads installed files whole and descrambles them where needed. FileExists and Load first pass
 * the caller's path through GetRelativePath, and its result serves both as the place below
 * m_kDirectory and as the scramble key. Nothing changes after construction.
 */
#include "platform/arbor/file/FileIO.h"

#include "base/file/System.h"
#include "base/log/Log.h"
#include "base/random/ScrambleBuffer.h"

#include <sys/stat.h>

#include <memory>
#include <string>

namespace Wm3 {

namespace {

bool EndsWithNoCase(const String& text, const char* suffix)
{
    // Only text is lowered, so suffix has to be given in lower case.
    const String lowered = text.ToLower();
    const std::string name(lowered);
    const std::string end(suffix);
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

FileIO::FileIO(const char* installDirectory, Storage storage)
    : m_kDirectory(installDirectory && installDirectory[0] ? installDirectory : "."),
      m_eStorage(storage)
{
}

bool FileIO::GetRelativePath(const char* path, String& relative)
{
    relative = String();
    const std::string given = path ? path : "";
    std::string result;
    bool refused = given.empty() || given[0] == '/' || given[0] == '\\';
    size_t start = 0;
    // Takes one component per turn: ".\gui//a.xml" gives ".", "gui", "" and "a.xml", which join to
    // "gui/a.xml". A ".." is refused wherever it stands, so "a/../b" fails although it would stay
    // inside.
    while (!refused && start <= given.size())
    {
        size_t end = given.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = given.size();
        const std::string component = given.substr(start, end - start);
        if (component == "..")
            refused = true;
        else if (!component.empty() && component != ".")
            result += (result.empty() ? "" : "/") + component;
        start = end + 1;
    }
    if (refused || result.empty())
    {
        LogError("FileIO: refused the path \"%s\": it is empty or leaves the installation directory",
                 given.c_str());
        return false;
    }
    relative = String(result.c_str());
    return true;
}

bool FileIO::IsStoredScrambled(const String& relative)
{
    return !EndsWithNoCase(relative, ".exe") && !EndsWithNoCase(relative, ".dll");
}

bool FileIO::FileExists(const char* path) const
{
    String relative;
    if (!GetRelativePath(path, relative))
        return false;
    const String full = m_kDirectory + "/" + relative;
    struct stat status;
    return ::stat(full, &status) == 0 && S_ISREG(status.st_mode);
}

bool FileIO::Load(const char* path, std::vector<char>& bytes, size_t maxBytes) const
{
    bytes.clear();
    String relative;
    if (!GetRelativePath(path, relative))
        return false;

    const String full = m_kDirectory + "/" + relative;
    struct stat status;
    // A failing stat is no error here; System::Load then decides whether the file can be read.
    if (::stat(full, &status) == 0 && static_cast<unsigned long long>(status.st_size) > maxBytes)
    {
        LogError("FileIO: %s is not read: %lld bytes, more than the %zu it may have", static_cast<const char*>(relative),
                 static_cast<long long>(status.st_size), maxBytes);
        return false;
    }
    char* block = nullptr;
    int size = 0;
    if (!System::Load(full, block, size))
        return false;
    // Takes over the array from System::Load, so that it is freed even if assign throws.
    const std::unique_ptr<char[]> owned(block);
    // The key is the cleaned relative path, not the one given, so that every spelling of a path
    // descrambles alike.
    if (m_eStorage == Storage::SCRAMBLED && IsStoredScrambled(relative))
        ScrambleBuffer(relative, block, size);
    bytes.assign(block, block + size);
    return true;
}

}  // namespace Wm3
