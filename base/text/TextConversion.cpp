/*
 * Converts between narrow text, UTF-8 and UTF-16 one character at a time, putting '?' where a
 * character has no counterpart and remembering that in the returned flag. The functions share no
 * state, and each reads up to the first NUL. Those with narrow output collect it in a std::string
 * and hand it over as a String at the end.
 */
#include "base/text/TextConversion.h"

namespace Wm3 {

namespace {

// The Latin-1 letters that narrow text may carry besides ASCII.
bool IsKeptLatin1Letter(unsigned int value)
{
    switch (value)
    {
    case 0xC4: case 0xD6: case 0xDC: case 0xDF: case 0xE4: case 0xF6: case 0xFC:
        return true;
    default:
        return false;
    }
}

bool IsSurrogate(unsigned int value)
{
    return value >= 0xD800 && value <= 0xDFFF;
}

String MakeString(const std::string& text)
{
    return String(static_cast<int>(text.size()), text.c_str());
}

}  // namespace

bool AsciiToUtf16(std::u16string& out, const char* text)
{
    out.clear();
    bool converted = true;
    for (const char* p = text ? text : ""; *p; ++p)
    {
        // Where char is signed, 0xE4 would be negative and turn into a huge value without the step
        // through unsigned char, and both tests would miss it.
        const unsigned int value = static_cast<unsigned char>(*p);
        if (value < 0x80 || IsKeptLatin1Letter(value))
        {
            out += static_cast<char16_t>(value);
        }
        else
        {
            out += u'?';
            converted = false;
        }
    }
    return converted;
}

bool Utf16ToUtf8(String& out, const char16_t* text)
{
    std::string utf8;
    bool converted = true;
    for (const char16_t* p = text ? text : u""; *p; ++p)
    {
        const unsigned int value = *p;
        if (IsSurrogate(value))
        {
            utf8 += '?';
            converted = false;
        }
        else if (value < 0x80)
        {
            utf8 += static_cast<char>(value);
        }
        else if (value < 0x800)
        {
            // The upper five bits go into the first byte and the lower six into the second: U+00E4
            // gives 0xC3 0xA4.
            utf8 += static_cast<char>(0xC0 | (value >> 6));
            utf8 += static_cast<char>(0x80 | (value & 0x3F));
        }
        else
        {
            // Split into four, six and six bits: U+20AC gives 0xE2 0x82 0xAC.
            utf8 += static_cast<char>(0xE0 | (value >> 12));
            utf8 += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (value & 0x3F));
        }
    }
    out = MakeString(utf8);
    return converted;
}

bool Utf8ToUtf16(std::u16string& out, const char* text)
{
    // Smallest value that needs a sequence of 1 + n bytes, by n.
    static const unsigned int smallestValue[4] = {0, 0x80, 0x800, 0x10000};

    out.clear();
    bool converted = true;
    int expected = 0;   // continuation bytes still to come
    int length = 0;     // continuation bytes of the current sequence
    unsigned int value = 0;
    for (const char* p = text ? text : ""; *p; ++p)
    {
        const unsigned int byte = static_cast<unsigned char>(*p);
        if (expected == 0)
        {
            if (byte < 0x80)
            {
                out += static_cast<char16_t>(byte);
                continue;
            }
            // The high bits of the first byte tell how many bytes follow, and its low bits start
            // the value. For E2 82 AC the value grows from 0x02 over 0x82 to 0x20AC.
            if ((byte & 0xE0) == 0xC0)
            {
                length = 1;
                value = byte & 0x1F;
            }
            else if ((byte & 0xF0) == 0xE0)
            {
                length = 2;
                value = byte & 0x0F;
            }
            else if ((byte & 0xF8) == 0xF0)
            {
                length = 3;
                value = byte & 0x07;
            }
            else
            {
                out += u'?';
                converted = false;
                continue;
            }
            expected = length;
            continue;
        }
        if ((byte & 0xC0) != 0x80)
        {
            // The byte that broke the sequence goes with it.
            out += u'?';
            converted = false;
            expected = 0;
            continue;
        }
        value = (value << 6) | (byte & 0x3F);
        if (--expected > 0)
            continue;
        // Only the complete value can be judged. C0 AF yields 0x2F, which is below the 0x80 that a
        // two-byte sequence must reach, so it becomes '?'. The test needs length, because expected
        // has been counted down to 0 by now.
        if (value < smallestValue[length] || value > 0xFFFF || IsSurrogate(value))
        {
            out += u'?';
            converted = false;
        }
        else
        {
            out += static_cast<char16_t>(value);
        }
    }
    return converted;
}

bool Utf16ToAscii(String& out, const char16_t* text)
{
    std::string narrow;
    bool converted = true;
    for (const char16_t* p = text ? text : u""; *p; ++p)
    {
        const unsigned int value = *p;
        if (value < 0x80 || IsKeptLatin1Letter(value))
        {
            narrow += static_cast<char>(value);
        }
        else
        {
            narrow += '?';
            converted = false;
        }
    }
    out = MakeString(narrow);
    return converted;
}

}  // namespace Wm3
