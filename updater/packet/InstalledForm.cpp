#include "updater/packet/InstalledForm.h"


#include <cstring>
#include <strings.h>

namespace {

bool HasExtension(const char* path, const char* extension)
{
    // The last dot of the whole path counts: "setup.exe.bak" has the extension "bak", and a path
    // without a dot matches nothing.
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
