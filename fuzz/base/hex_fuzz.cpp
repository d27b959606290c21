// Hexadecimal text of arbitrary bytes: two lower-case digits per byte that
// read back to the same bytes.
#include "base/codec/Hex.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const Wm3::String text = Wm3::BinToHex(data, static_cast<int>(size));
    Require(text.GetLength() == 2 * static_cast<int>(size));
    const char* digits = text;
    for (size_t i = 0; i < size; ++i)
        Require(DigitValue(digits[2 * i]) * 16 + DigitValue(digits[2 * i + 1]) == data[i]);
    return 0;
}
