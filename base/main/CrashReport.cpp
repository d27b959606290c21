/*
 * Builds text in the fixed block one character at a time, and AppendCharacter alone checks the
 * capacity. Numbers are split into digits from the lowest up in a small local array, then copied
 * out in reverse. The text carries no terminating null, so readers need GetLength.
 */
#include "base/main/CrashReport.h"

namespace Wm3 {

void CrashReport::AppendCharacter(char c)
{
    if (m_iLength < kCapacity)
        m_acText[m_iLength++] = c;
}

void CrashReport::Append(const char* text)
{
    for (; text && *text; ++text)
        AppendCharacter(*text);
}

void CrashReport::AppendHex(std::uint64_t value, int minimumDigits)
{
    char digits[16];
    int count = 0;
    do
    {
        digits[count++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    // 0x1A5 with 8 digits gives "000001A5"; a longer value is not shortened.
    for (int i = count; i < minimumDigits; ++i)
        AppendCharacter('0');
    while (count > 0)
        AppendCharacter(digits[--count]);
}

void CrashReport::AppendDecimal(int value, int width)
{
    char digits[12];
    int count = 0;
    const unsigned int bits = static_cast<unsigned int>(value);
    // Negating as unsigned also works for the smallest int, whose magnitude does not fit in an
    // int.
    unsigned int magnitude = value < 0 ? 0u - bits : bits;
    do
    {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits[count++] = '-';
    for (int i = count; i < width; ++i)
        AppendCharacter(' ');
    while (count > 0)
        AppendCharacter(digits[--count]);
}

}  // namespace Wm3
