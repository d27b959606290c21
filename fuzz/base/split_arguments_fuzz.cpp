// Splits arbitrary text into arguments as the watchdog and the process
// start-up do, joins them again and splits the joined line: every argument
// that the join can write (no double quote directly followed by a separator)
// must come back unchanged, and nothing may crash or read out of bounds.
#include "base/watchdog/ArgumentVector.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool Writable(const std::string& argument)
{
    for (size_t i = 0; i + 1 < argument.size(); ++i)
    {
        if (argument[i] == '"' && std::string(" \t\r\n").find(argument[i + 1]) != std::string::npos)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The text ends at its first NUL, as a C string does.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> arguments = SplitArguments(text.c_str());
    for (const std::string& argument : arguments)
    {
        if (argument.find('\0') != std::string::npos)
            __builtin_trap();
    }

    std::vector<std::string> writable;
    for (const std::string& argument : arguments)
    {
        if (Writable(argument))
            writable.push_back(argument);
    }
    if (SplitArguments(JoinArguments(writable)) != writable)
        __builtin_trap();
    return 0;
}
