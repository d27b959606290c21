// Splits arbitrary text with every flag combination and checks that the
// tokens hold no more characters than the text, and that replacing a token
// by itself changes nothing.
#include "platform/arbor/text/Tokens.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// The first byte becomes the separator and the rest the text, which is split as narrow characters
// and then reread as UTF-16 for the replacement and a wide split.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const char separator = static_cast<char>(data[0]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Cut at the first NUL, since Tokenize sees no further and the count below must be measured
    // against that length.
    const std::string narrow(text.c_str());
    // Each bit is one argument: 5 sets the first flag, clears the second and turns quoting on.
    for (int flags = 0; flags < 8; ++flags)
    {
        const Wm3::TArray<Wm3::String> tokens =
            Wm3::Tokenize(narrow.c_str(), separator, flags & 1, flags & 2, flags & 4 ? '"' : '\0');
        size_t characters = 0;
        for (int i = 0; i < tokens.GetQuantity(); ++i)
            characters += static_cast<size_t>(tokens[i].GetLength());
        if (characters > narrow.size())
            std::abort();
    }

    std::u16string wide;
    // Low byte first, so 41 00 gives U+0041; an odd last byte is dropped.
    for (size_t i = 0; i + 1 < text.size(); i += 2)
    {
        const unsigned int low = static_cast<unsigned char>(text[i]);
        const unsigned int high = static_cast<unsigned char>(text[i + 1]);
        wide += static_cast<char16_t>(low | high << 8);
    }
    const std::u16string original(wide.c_str());
    std::u16string replaced = original;
    // Ten units give a token of three; fewer than three give an empty token, which must also leave
    // the text alone.
    const std::u16string token = original.substr(0, original.size() / 3);
    Wm3::ReplaceToken(replaced, token.c_str(), token.c_str());
    if (replaced != original)
        std::abort();
    Wm3::Tokenize(original.c_str(), u',', true, true, u'"');
    return 0;
}
