/*
 * Reads an environment variable and deletes it in the same call.
 */
#include "platform/os/Environment.h"

#include <cstdlib>

namespace Os {

bool TakeEnvironmentVariable(const char* name, std::string& value)
{
    const char* text = std::getenv(name);
    if (!text)
    {
        value.clear();
        return false;
    }
    // The copy must come before unsetenv, which may invalidate text.
    value = text;
    ::unsetenv(name);
    return true;
}

}  // namespace Os
