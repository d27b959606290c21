/*
 * Checks a path in one pass, component by component, and refuses it at the first rule it breaks; a
 * bare file name goes through the same pass and may then hold no '/'.
 */
#include "updater/version/InstallPath.h"

#include <cstring>

namespace {

constexpr std::size_t MaximumDirectoryLength = 259;

}  // namespace

bool IsSafeInstallPath(const char* path)
{
    if (!path || !*path)
        return false;
    const char* component = path;
    const char* lastSlash = nullptr;
    for (const char* p = path;; ++p)
    {
        // Unsigned, so that bytes from 0x80 up do not turn negative and count as control
        // characters.
        const unsigned char c = static_cast<unsigned char>(*p);
        // The final NUL ends a component as a slash does, so "a/" fails for its empty last
        // component just as "/a" and "a//b" do.
        if (c == '/' || c == 0)
        {
            const std::size_t length = static_cast<std::size_t>(p - component);
            if (length == 0)
                return false;
            if ((length == 1 && component[0] == '.') || (length == 2 && component[0] == '.' && component[1] == '.'))
                return false;
            if (c == 0)
                break;
            lastSlash = p;
            component = p + 1;
            continue;
        }
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':')
            return false;
    }
    // The last slash itself is not counted: "data/maps/a.txt" has a directory part of 9.
    return !lastSlash || static_cast<std::size_t>(lastSlash - path) <= MaximumDirectoryLength;
}

bool IsSafeFileName(const char* name)
{
    return IsSafeInstallPath(name) && !std::strchr(name, '/');
}
