/*
 * Reads four bytes from eight hexadecimal digits set at build time, and compares a given text with
 * the one MD5ToHex makes of them. Without well-formed digits both functions return false, so no
 * text matches.
 */
#include "base/main/MagicValue.h"

#include "base/digest/MD5.h"

namespace {

#ifdef BX_MAGIC_VALUE
const char kMagicValue[] = BX_MAGIC_VALUE;
#else
const char kMagicValue[] = "";
#endif

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

bool GetMagicValue(unsigned char value[4])
{
    // Eight digits and the terminating null make 9.
    if (sizeof(kMagicValue) != 9)
        return false;
    for (int i = 0; i < 4; ++i)
    {
        const int high = HexDigitValue(kMagicValue[2 * i]);
        const int low = HexDigitValue(kMagicValue[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        // The digits "3F" give 3 * 16 + 15 = 63.
        value[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return true;
}

bool IsMagicText(const Wm3::String& text)
{
    unsigned char value[4];
    if (!GetMagicValue(value))
        return false;
    const Wm3::String expected = MD5ToHex(value);
    if (text.GetLength() != expected.GetLength())
        return false;
    const char* given = text;
    const char* wanted = expected;
    // Collects the differing bits of all characters instead of stopping at the first mismatch, so
    // the loop's length does not tell where the texts differ.
    unsigned char difference = 0;
    for (int i = 0; i < expected.GetLength(); ++i)
        difference = static_cast<unsigned char>(difference | (given[i] ^ wanted[i]));
    return difference == 0;
}
