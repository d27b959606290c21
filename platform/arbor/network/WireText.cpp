/*
 * Turns values into the protocol's escaped lines and takes such lines apart again. JoinLine
 * escapes each value itself, while SplitLine only cuts at blanks, so each field still has to go
 * through UnescapeField. That order matters: unescaping before the cut would turn a %20 inside a
 * value into a separator.
 */
#include "platform/arbor/network/WireText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Wm3 {

namespace {

// Plain range checks, so the locale cannot change which bytes stay.
bool IsKept(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The digit's value, or -1. Both cases are read, though EscapeField writes upper case only.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string EscapeField(const std::string& rkValue)
{
    static const char HEX_DIGITS[] = "0123456789ABCDEF";
    std::string kField;
    kField.reserve(rkValue.size());
    for (const char c : rkValue)
    {
        // A signed char above 0x7F would give a negative index into HEX_DIGITS; as unsigned, byte
        // 0xC3 gives 12 and 3, so "%C3".
        const unsigned char uc = static_cast<unsigned char>(c);
        if (IsKept(uc))
        {
            kField += c;
        }
        else
        {
            kField += '%';
            kField += HEX_DIGITS[uc >> 4];
            kField += HEX_DIGITS[uc & 0x0F];
        }
    }
    return kField;
}

// The result is cleared first, so it must not be the same string as the field. On false it holds
// what was decoded up to the bad byte.
bool UnescapeField(const std::string& rkField, std::string& rkValue)
{
    rkValue.clear();
    rkValue.reserve(rkField.size());
    for (size_t i = 0; i < rkField.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(rkField[i]);
        if (c == '%')
        {
            // Both digits must lie inside the field: "%4" has size 2 and fails at i = 0, "%41" has
            // size 3 and passes.
            if (i + 2 >= rkField.size())
                return false;
            const int iFirst = HexValue(rkField[i + 1]);
            const int iSecond = HexValue(rkField[i + 2]);
            if (iFirst < 0 || iSecond < 0)
                return false;
            rkValue += static_cast<char>(iFirst * 16 + iSecond);
            i += 2;
        }
        else if (c <= ' ' || c >= 0x7F)
        {
            return false;
        }
        else
        {
            rkValue += static_cast<char>(c);
        }
    }
    return true;
}

bool ReadWireInt(const std::string& rkText, int& riValue)
{
    // strtol alone would also take leading white space or a plus sign. A lone "-" passes here but
    // fails below, where acEnd still points at it.
    if (rkText.empty() || rkText.size() > 12 || !((rkText[0] >= '0' && rkText[0] <= '9') || rkText[0] == '-'))
        return false;
    errno = 0;
    char* acEnd = nullptr;
    const long lValue = std::strtol(rkText.c_str(), &acEnd, 10);
    // Where long is 32 bits wide, overflow shows in errno; where it is wider, the comparison with
    // the int limits catches it.
    if (errno != 0 || *acEnd != '\0' || lValue < INT_MIN || lValue > INT_MAX)
        return false;
    riValue = static_cast<int>(lValue);
    return true;
}

// An empty line gives one empty field. A line feed is not cut off but stays in the last field.
std::vector<std::string> SplitLine(const std::string& rkLine)
{
    std::vector<std::string> kFields;
    size_t uiStart = 0;
    for (;;)
    {
        const size_t uiBlank = rkLine.find(' ', uiStart);
        if (uiBlank == std::string::npos)
        {
            kFields.push_back(rkLine.substr(uiStart));
            return kFields;
        }
        kFields.push_back(rkLine.substr(uiStart, uiBlank - uiStart));
        uiStart = uiBlank + 1;
    }
}

std::string JoinLine(const std::vector<std::string>& rkValues)
{
    std::string kLine;
    for (size_t i = 0; i < rkValues.size(); ++i)
    {
        if (i > 0)
            kLine += ' ';
        kLine += EscapeField(rkValues[i]);
    }
    kLine += '\n';
    return kLine;
}

}  // namespace Wm3
