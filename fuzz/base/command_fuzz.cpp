// Parses arbitrary text as a command line and runs every lookup on it, then
// builds the query text with it as the process option set.
#include "base/options/Command.h"
#include "base/options/ProcessOptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Wm3::Command command(text.c_str());
    if (command.GetQuantity() < 0 || command.GetQuantity() > static_cast<int>(size) + 1)
        std::abort();

    // Names taken from the command line itself, so that lookups succeed too.
    for (int i = 0; i < command.GetQuantity(); ++i)
    {
        const char* token = command.GetToken(i);
        const char* name = token[0] == '-' ? token + 1 : token;
        char* value = nullptr;
        if (command.String(name, value) > 0 && !value)
            std::abort();
        delete[] value;
        bool flag = false;
        command.Boolean(name, flag);
        int number = 0;
        command.Integer(name, number);
    }
    char* name = nullptr;
    while (command.Filename(name) > 0)
        delete[] name;
    if (name)
        std::abort();

    ProcessOptions = &command;
    const Wm3::String query = CommandLineAsQuery();
    GetBooleanOption("check");
    ProcessOptions = nullptr;
    if (command.GetQuantity() >= 3 && query.GetLength() == 0)
        std::abort();
    return 0;
}
