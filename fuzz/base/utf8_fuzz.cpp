// UTF-8 to UTF-16 and back. Checks the length bounds and that text which
// converted without loss comes back as the input less an incomplete tail.
#include "base/text/TextConversion.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const char* text = input.c_str();
    const std::size_t length = std::strlen(text);

    std::u16string wide;
    const bool converted = Wm3::Utf8ToUtf16(wide, text);
    if (wide.size() > length)
        std::abort();

    Wm3::String back;
    // Utf8ToUtf16 never writes a surrogate, so the way back always converts.
    if (!Wm3::Utf16ToUtf8(back, wide.c_str()))
        std::abort();
    const std::size_t backLength = static_cast<std::size_t>(back.GetLength());
    if (backLength > 3 * wide.size())
        std::abort();
    if (converted &&
        (backLength > length || length - backLength > 3 || std::memcmp(back, text, backLength) != 0))
        std::abort();

    std::u16string latin1;
    Wm3::AsciiToUtf16(latin1, text);
    if (latin1.size() != length)
        std::abort();
    return 0;
}
