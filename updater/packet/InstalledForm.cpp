#include "updater/packet/InstalledForm.h"

#include "base/digest/SHA256.h"
#include "base/random/ScrambleBuffer.h"

#include <cstring>
#include <strings.h>

namespace {

bool HasExtension(const char* path, const char* extension)
{
    const char* dot = std::strrchr(path, '.');
    return dot && ::strcasecmp(dot + 1, extension) == 0;
}

}  // namespace

bool IsWrittenPlain(const char* path)
{
    return HasExtension(path, "exe") || HasExtension(path, "dll");
}

bool IsProgramPath(const char* path)
{
    return HasExtension(path, "exe");
}

void InstalledFormDigest(const char* path, const unsigned char* data, std::size_t length,
                         std::vector<unsigned char>& scratch, unsigned char digest[32])
{
    if (IsWrittenPlain(path))
    {
        Wm3::SHA256(digest, data, static_cast<int>(length));
        return;
    }
    scratch.assign(data, data + length);
    ScrambleBuffer(path, scratch.data(), static_cast<int>(length));
    Wm3::SHA256(digest, scratch.data(), static_cast<int>(length));
}
