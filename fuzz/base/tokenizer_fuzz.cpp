// Walks NextToken over arbitrary text with several separator sets and checks
// that every token lies inside the buffer and that the walk ends.
#include "base/options/NextToken.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const separatorSets[] = {" \t\r\n", " ", "\"", ",;\" ", ""};
    for (const char* separators : separatorSets)
    {
        std::vector<char> buffer(data, data + size);
        buffer.push_back('\0');
        char* const begin = buffer.data();
        char* const end = begin + buffer.size();

        size_t tokens = 0;
        char* cursor = nullptr;
        for (char* token = NextToken(begin, separators, cursor); token;
             token = NextToken(nullptr, separators, cursor))
        {
            const size_t length = std::strlen(token);
            if (token < begin || token + length >= end || cursor < begin || cursor >= end)
                std::abort();
            // Each token takes at least one byte of the text, so the walk ends.
            if (++tokens > buffer.size())
                std::abort();
        }
    }
    return 0;
}
