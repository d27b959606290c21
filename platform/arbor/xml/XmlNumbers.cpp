/*
 * Converts between numbers and text with std::from_chars and std::to_chars, adding the checks
 * these leave to the caller: the whole text must be used up, and infinities and NaN are refused.
 * The parsers assign their output only on success, so a failed read keeps the caller's value.
 * FormatShortestDouble instead empties its text first.
 */
#include "platform/arbor/xml/XmlNumbers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace Wm3 {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the integer at text[0, length) (an optional '-', then digits only).
bool ParseIntegerDigits(const char* text, size_t length, int& value)
{
    // The empty text and a lone "-" both end up with no digits and are refused.
    const size_t digitsFrom = length > 0 && text[0] == '-' ? 1 : 0;
    if (digitsFrom == length)
        return false;
    for (size_t i = digitsFrom; i < length; ++i)
    {
        if (!IsDigit(text[i]))
            return false;
    }
    int parsed = 0;
    const std::from_chars_result result = std::from_chars(text, text + length, parsed);
    // "2147483648" passes the digit test but is one above the int range, which from_chars reports
    // as an error.
    if (result.ec != std::errc() || result.ptr != text + length)
        return false;
    value = parsed;
    return true;
}

}  // namespace

bool ParseDecimalInt(const char* text, int& value)
{
    return text && ParseIntegerDigits(text, std::strlen(text), value);
}

bool ParseIntegerPart(const char* text, int& value)
{
    if (!text)
        return false;
    const size_t length = std::strlen(text);
    const char* point = std::strchr(text, '.');
    if (!point)
        return ParseIntegerDigits(text, length, value);
    // The fraction is checked but not used, so "12.75" is cut to 12, not rounded; "1.2.3" fails at
    // its second point.
    for (const char* c = point + 1; *c; ++c)
    {
        if (!IsDigit(*c))
            return false;
    }
    int whole = 0;
    // Digits are needed before the point, so ".5" is refused.
    if (!ParseIntegerDigits(text, static_cast<size_t>(point - text), whole))
        return false;
    value = whole;
    return true;
}

bool ParseFiniteDouble(const char* text, double& value)
{
    if (!text || !text[0])
        return false;
    const char* end = text + std::strlen(text);
    double parsed = 0.0;
    const std::from_chars_result result = std::from_chars(text, end, parsed, std::chars_format::general);
    // from_chars accepts "inf" and "nan", hence the isfinite test; "1.5x" fails because parsing
    // stops before the end.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool FormatShortestDouble(double value, String& text)
{
    text = String();
    if (!std::isfinite(value))
        return false;
    // The longest fixed form is that of the smallest subnormal: "-0." and 323
    // zeros before its digits.
    char buffer[400];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return false;
    // to_chars writes no terminating NUL, so the length is passed along.
    text = String(static_cast<int>(result.ptr - buffer), buffer);
    return true;
}

}  // namespace Wm3
