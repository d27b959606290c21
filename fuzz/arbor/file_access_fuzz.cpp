// The installation's file access on arbitrary paths and file contents. The
// input's first byte gives the path's length, the path follows (up to its
// first NUL), the rest is a file's content.
// - The path check refuses exactly the empty paths, absolute ones, those
//   with a ".." component and those with no name in them; an accepted path
//   gives a relative path of its names joined by '/', which it gives again.
// - A file stored under an accepted path (when this system can make it)
//   loads as the content scrambled under the path (any letter case, '\' or
//   '/') loads back; programs and libraries load as stored; a plain copy
//   loads as stored.
// Nothing may crash, leak or read out of bounds.
#include "base/random/ScrambleBuffer.h"
#include "platform/arbor/file/FileIO.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> components;
    size_t start = 0;
    for (;;)
    {
        const size_t end = path.find_first_of("/\\", start);
        components.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return components;
        start = end + 1;
    }
}

// The relative path the check must give, or the empty text for a refusal.
std::string Expected(const std::string& path)
{
    if (path.empty() || path[0] == '/' || path[0] == '\\')
        return std::string();
    std::string relative;
    for (const std::string& component : Components(path))
    {
        if (component == "..")
            return std::string();
        if (!component.empty() && component != ".")
            relative += (relative.empty() ? "" : "/") + component;
    }
    return relative;
}

const std::filesystem::path& Installation()
{
    static const std::filesystem::path s_kDirectory = [] {
        std::string name = (std::filesystem::temp_directory_path() / "file_access_fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data()))
            std::abort();
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(Installation(), error);
        });
        return std::filesystem::path(name);
    }();
    return s_kDirectory;
}

// Stores bytes at relative in the installation; false when this system
// cannot make that file (a name too long, say).
bool Store(const std::string& relative, const std::vector<char>& bytes)
{
    std::error_code error;
    const std::filesystem::path file = Installation() / relative;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

void CheckLoad(const std::string& path, const std::string& relative, const std::vector<char>& content)
{
    std::vector<char> stored = content;
    const bool scrambled = Wm3::FileIO::IsStoredScrambled(Wm3::String(relative.c_str()));
    if (scrambled)
        ScrambleBuffer(Wm3::String(relative.c_str()), stored.data(), static_cast<int>(stored.size()));
    if (!Store(relative, stored))
        return;

    // Any letter case and either separator give the same key.
    std::string other = relative;
    for (char& c : other)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c == '/')
            c = '\\';
    }
    std::vector<char> key(content);
    ScrambleBuffer(Wm3::String(other.c_str()), key.data(), static_cast<int>(key.size()));
    ScrambleBuffer(Wm3::String(relative.c_str()), key.data(), static_cast<int>(key.size()));
    if (key != content)
        __builtin_trap();

    const std::string directory = Installation().string();
    const Wm3::FileIO installed(directory.c_str());
    const Wm3::FileIO plain(directory.c_str(), Wm3::FileIO::Storage::PLAIN);
    std::vector<char> loaded;
    if (!installed.FileExists(path.c_str()) || !installed.Load(path.c_str(), loaded) || loaded != content)
        __builtin_trap();
    if (!plain.Load(path.c_str(), loaded) || loaded != stored)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const size_t pathSize = std::min<size_t>(data[0], size - 1);
    const std::string path(reinterpret_cast<const char*>(data + 1), pathSize);
    const std::string given(path.c_str());
    const std::vector<char> content(data + 1 + pathSize, data + size);

    Wm3::String relative("stale");
    const bool accepted = Wm3::FileIO::GetRelativePath(given.c_str(), relative);
    const std::string expected = Expected(given);
    if (accepted != !expected.empty() || std::string(static_cast<const char*>(relative)) != expected)
        __builtin_trap();
    if (!accepted)
    {
        std::vector<char> loaded;
        if (Wm3::FileIO(Installation().c_str()).Load(given.c_str(), loaded) || !loaded.empty())
            __builtin_trap();
        return 0;
    }
    Wm3::String again;
    if (!Wm3::FileIO::GetRelativePath(relative, again) || again != relative)
        __builtin_trap();

    CheckLoad(given, expected, content);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Installation(), error))
        std::filesystem::remove_all(entry.path(), error);
    return 0;
}
