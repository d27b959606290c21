// UTF-16 code units to UTF-8 and back, and to narrow text. Checks the length
// bounds and that the way back gives the input with '?' for each surrogate.
#include "base/text/TextConversion.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::u16string input(size / 2, u'\0');
    if (!input.empty())
        std::memcpy(input.data(), data, input.size() * sizeof(char16_t));
    // The conversions read up to the first NUL unit.
    input.resize(std::char_traits<char16_t>::length(input.c_str()));

    Wm3::String utf8;
    const bool converted = Wm3::Utf16ToUtf8(utf8, input.c_str());
    if (static_cast<std::size_t>(utf8.GetLength()) > 3 * input.size())
        std::abort();

    std::u16string expected = input;
    for (char16_t& unit : expected)
    {
        if (unit >= 0xD800 && unit <= 0xDFFF)
            unit = u'?';
    }
    if (converted != (expected == input))
        std::abort();
    std::u16string back;
    if (!Wm3::Utf8ToUtf16(back, utf8) || back != expected)
        std::abort();

    Wm3::String narrow;
    Wm3::Utf16ToAscii(narrow, input.c_str());
    if (static_cast<std::size_t>(narrow.GetLength()) != input.size())
        std::abort();
    return 0;
}
