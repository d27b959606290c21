/*
 * Expands a printf-style UTF-16 format in one walk, appending to a single string. FormatWideV
 * handles plain text and "%%" itself and hands any other '%' to ParseConversion, which fills a
 * Conversion without touching the arguments. IsKnown then decides whether AppendConversion may
 * read arguments or the conversion is copied as text. Strings and characters are padded here,
 * while numbers and pointers go to snprintf through a rebuilt narrow format. The argument position
 * is shared through a pointer, so a conversion must read exactly the arguments it stands for.
 */
#include "base/format/FormatWide.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <type_traits>

namespace Wm3 {

namespace {

// The length after its spelling is resolved: I64 ends as LONG_LONG and I32 as NONE, so the later
// steps need no Windows cases.
enum class Length
{
    NONE,
    CHAR,       // hh
    SHORT,      // h
    LONG,       // l
    LONG_LONG,  // ll, I64
    SIZE,       // z, I
    INTMAX,     // j
    PTRDIFF,    // t
    WIDE,       // w
    DOUBLE      // L
};

// One parsed conversion. A width or precision of -1 means not given, which differs from 0: "%.0f"
// prints no decimals, "%f" the default six. With '*' the number stays -1 until AppendConversion
// reads it.
struct Conversion
{
    std::string flags;
    bool widthFromArgument = false;
    int width = -1;
    bool precisionFromArgument = false;
    int precision = -1;
    Length length = Length::NONE;
    char16_t type = 0;
};

// Reads the decimal digits at p into value; false when value would pass the
// int range.
bool ReadNumber(const char16_t*& p, int& value)
{
    value = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p)
    {
        const int digit = *p - u'0';
        // Tested before multiplying, because signed overflow is undefined. After 214748364 a digit
        // 7 passes and gives 2147483647, but 8 fails, since (INT_MAX - 8) / 10 is 214748363.
        if (value > (INT_MAX - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

// Moves p past the length modifier, if there is one, and leaves it on the conversion character.
Length ReadLength(const char16_t*& p)
{
    switch (*p)
    {
    case u'h':
        return *++p == u'h' ? (++p, Length::CHAR) : Length::SHORT;
    case u'l':
        return *++p == u'l' ? (++p, Length::LONG_LONG) : Length::LONG;
    case u'z':
        return ++p, Length::SIZE;
    case u'j':
        return ++p, Length::INTMAX;
    case u't':
        return ++p, Length::PTRDIFF;
    case u'w':
        return ++p, Length::WIDE;
    case u'L':
        return ++p, Length::DOUBLE;
    case u'I':
        ++p;
        if (p[0] == u'6' && p[1] == u'4')
            return p += 2, Length::LONG_LONG;
        if (p[0] == u'3' && p[1] == u'2')
            return p += 2, Length::NONE;
        return Length::SIZE;
    default:
        return Length::NONE;
    }
}

// Parses the conversion that follows a '%'. Returns the position after its
// conversion character, or null when the format ends first or a number is
// out of range.
const char16_t* ParseConversion(const char16_t* p, Conversion& conversion)
{
    // '0' is taken as a flag here, so "%08d" gives the flags "0" and the width 8.
    for (; *p && std::u16string_view(u"-+ #0").find(*p) != std::u16string_view::npos; ++p)
        conversion.flags += static_cast<char>(*p);

    if (*p == u'*')
    {
        conversion.widthFromArgument = true;
        ++p;
    }
    else if (*p >= u'0' && *p <= u'9' && !ReadNumber(p, conversion.width))
    {
        return nullptr;
    }
    // A '.' without digits means precision 0, because ReadNumber stores 0 before it looks for a
    // digit.
    if (*p == u'.')
    {
        ++p;
        if (*p == u'*')
        {
            conversion.precisionFromArgument = true;
            ++p;
        }
        else if (!ReadNumber(p, conversion.precision))
        {
            return nullptr;
        }
    }

    conversion.length = ReadLength(p);
    if (!*p)
        return nullptr;
    // Any character is accepted as the type at this point; IsKnown judges it later.
    conversion.type = *p;
    return p + 1;
}

bool IsOneOf(Length length, std::initializer_list<Length> allowed)
{
    for (Length a : allowed)
        if (length == a)
            return true;
    return false;
}

bool IsSigned(char16_t type) { return type == u'd' || type == u'i'; }
bool IsUnsigned(char16_t type) { return std::u16string_view(u"uoxX").find(type) != std::u16string_view::npos; }
bool IsFloating(char16_t type) { return std::u16string_view(u"eEfFgGaA").find(type) != std::u16string_view::npos; }

// Lets through only the pairs of type and length for which the append functions have a matching
// va_arg. A new pair needs its reading code there first, as a wrong argument type is undefined
// behaviour.
bool IsKnown(const Conversion& c)
{
    if (IsSigned(c.type) || IsUnsigned(c.type))
        return !IsOneOf(c.length, {Length::WIDE, Length::DOUBLE});
    if (IsFloating(c.type))
        return IsOneOf(c.length, {Length::NONE, Length::LONG, Length::DOUBLE});
    if (c.type == u's' || c.type == u'c')
        return IsOneOf(c.length, {Length::NONE, Length::SHORT, Length::LONG, Length::WIDE});
    if (c.type == u'S' || c.type == u'C' || c.type == u'p')
        return c.length == Length::NONE;
    return false;
}

// WIDE and DOUBLE need no case: IsKnown refuses them for integers, and AppendNumber does not ask
// for the length of a floating-point conversion.
const char* CLength(Length length)
{
    switch (length)
    {
    case Length::CHAR: return "hh";
    case Length::SHORT: return "h";
    case Length::LONG: return "l";
    case Length::LONG_LONG: return "ll";
    case Length::SIZE: return "z";
    case Length::INTMAX: return "j";
    case Length::PTRDIFF: return "t";
    default: return "";
    }
}

void AppendBytes(std::u16string& out, const char* text, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        out += static_cast<char16_t>(static_cast<unsigned char>(text[i]));
}

// Formats one value with the C library and appends its (ASCII) text.
template <class T>
void AppendFormatted(std::u16string& out, const std::string& spec, T value)
{
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof(buffer), spec.c_str(), value);
    if (length < 0)
        return;
    // snprintf returns the full length without the NUL even when it cuts the text: 63 characters
    // fit the buffer, 64 need the second pass with a block of 65.
    if (static_cast<size_t>(length) < sizeof(buffer))
    {
        AppendBytes(out, buffer, static_cast<size_t>(length));
        return;
    }
    std::string block(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(block.data(), block.size(), spec.c_str(), value);
    AppendBytes(out, block.data(), static_cast<size_t>(length));
}

void AppendNumber(std::u16string& out, const Conversion& c, va_list* args)
{
    // Rebuilds the conversion for the C library from its parsed parts, with '*' already replaced
    // by its number: "%-8I64x" becomes "%-8llx".
    std::string spec = "%" + c.flags;
    if (c.width >= 0)
        spec += std::to_string(c.width);
    if (c.precision >= 0)
        spec += "." + std::to_string(c.precision);
    // The length is left out for floating point because a double is read even for "%Lf"; an L in
    // the spec would make snprintf expect a long double.
    if (!IsFloating(c.type))
        spec += CLength(c.length);
    spec += static_cast<char>(c.type);

    if (IsFloating(c.type))
    {
        AppendFormatted(out, spec, va_arg(*args, double));
    }
    else if (c.type == u'p')
    {
        AppendFormatted(out, spec, va_arg(*args, void*));
    }
    else if (IsSigned(c.type))
    {
        switch (c.length)
        {
        case Length::LONG: AppendFormatted(out, spec, va_arg(*args, long)); break;
        case Length::LONG_LONG: AppendFormatted(out, spec, va_arg(*args, long long)); break;
        case Length::SIZE: AppendFormatted(out, spec, va_arg(*args, std::make_signed_t<size_t>)); break;
        case Length::INTMAX: AppendFormatted(out, spec, va_arg(*args, intmax_t)); break;
        case Length::PTRDIFF: AppendFormatted(out, spec, va_arg(*args, ptrdiff_t)); break;
        // hh and h arguments arrive promoted to int. The spec still holds the modifier, so
        // snprintf narrows the value: 300 with "%hhd" prints 44.
        default: AppendFormatted(out, spec, va_arg(*args, int)); break;
        }
    }
    else
    {
        switch (c.length)
        {
        case Length::LONG: AppendFormatted(out, spec, va_arg(*args, unsigned long)); break;
        case Length::LONG_LONG: AppendFormatted(out, spec, va_arg(*args, unsigned long long)); break;
        case Length::SIZE: AppendFormatted(out, spec, va_arg(*args, size_t)); break;
        case Length::INTMAX: AppendFormatted(out, spec, va_arg(*args, uintmax_t)); break;
        case Length::PTRDIFF: AppendFormatted(out, spec, va_arg(*args, std::make_unsigned_t<ptrdiff_t>)); break;
        default: AppendFormatted(out, spec, va_arg(*args, unsigned int)); break;
        }
    }
}

// The characters of text up to its end or the precision, each code unit
// widened to the character of the same value; "(null)" for a null text.
template <class Char>
std::u16string TakeText(const Char* text, int precision)
{
    // The replacement text obeys the precision too: "%.3s" with a null pointer gives "(nu".
    if (!text)
        return TakeText("(null)", precision);
    std::u16string taken;
    // The step through the unsigned type keeps byte 0xE9 as U+00E9; a signed char would be
    // sign-extended to U+FFE9.
    for (size_t i = 0; text[i] && (precision < 0 || i < static_cast<size_t>(precision)); ++i)
        taken += static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(text[i]));
    return taken;
}

// Width counts UTF-16 code units and never cuts the text. "ab" at width 5 gets three blanks in
// front, or behind with '-'; the other flags have no effect here.
void AppendPadded(std::u16string& out, const std::u16string& text, const Conversion& c)
{
    const size_t width = c.width > 0 ? static_cast<size_t>(c.width) : 0;
    const size_t padding = width > text.size() ? width - text.size() : 0;
    const bool left = c.flags.find('-') != std::string::npos;
    if (!left)
        out.append(padding, u' ');
    out += text;
    if (left)
        out.append(padding, u' ');
}

// Reads the arguments in printf's order, width, precision, then value, and stores the resolved
// numbers in c for the append functions.
void AppendConversion(std::u16string& out, Conversion& c, va_list* args)
{
    if (c.widthFromArgument)
    {
        const int width = va_arg(*args, int);
        // A negative '*' width means left-aligned: -8 adds the flag '-' and becomes width 8.
        // INT_MIN has no positive counterpart in int, so it becomes INT_MAX.
        if (width < 0)
            c.flags += '-';
        c.width = width == INT_MIN ? INT_MAX : (width < 0 ? -width : width);
    }
    if (c.precisionFromArgument)
    {
        const int precision = va_arg(*args, int);
        // A negative precision counts as not given.
        c.precision = precision < 0 ? -1 : precision;
    }

    // Also true for "%hd", but only the string and character branches look at it.
    const bool narrow = c.type == u'S' || c.type == u'C' || c.length == Length::SHORT;
    if (c.type == u's' || c.type == u'S')
    {
        if (narrow)
            AppendPadded(out, TakeText(va_arg(*args, const char*), c.precision), c);
        else
            AppendPadded(out, TakeText(va_arg(*args, const char16_t*), c.precision), c);
    }
    else if (c.type == u'c' || c.type == u'C')
    {
        // Narrow and wide characters both arrive promoted to int. A value of 0 still appends one
        // character.
        const int value = va_arg(*args, int);
        const char16_t character =
            narrow ? static_cast<char16_t>(static_cast<unsigned char>(value)) : static_cast<char16_t>(value);
        AppendPadded(out, std::u16string(1, character), c);
    }
    else
    {
        AppendNumber(out, c, args);
    }
}

}  // namespace

std::u16string FormatWideV(const char16_t* format, va_list args)
{
    std::u16string out;
    if (!format)
        return out;

    // The copy leaves the caller's list unread. It is also a true local va_list whose address can
    // be passed on; a va_list parameter may have decayed to a pointer.
    va_list remaining;
    va_copy(remaining, args);
    const char16_t* p = format;
    while (*p)
    {
        if (*p != u'%')
        {
            const char16_t* start = p;
            while (*p && *p != u'%')
                ++p;
            out.append(start, p);
            continue;
        }
        // Only two adjacent signs count as "%%"; "%5%" is parsed, found unknown and copied as it
        // stands.
        if (p[1] == u'%')
        {
            out += u'%';
            p += 2;
            continue;
        }
        Conversion conversion;
        const char16_t* end = ParseConversion(p + 1, conversion);
        if (!end)
        {
            // An incomplete conversion: the '%' stays, the rest reads as text.
            out += u'%';
            ++p;
        }
        else if (!IsKnown(conversion))
        {
            // Copied whole: "%*n" stays "%*n", and its '*' takes no argument.
            out.append(p, end);
            p = end;
        }
        else
        {
            AppendConversion(out, conversion, &remaining);
            p = end;
        }
    }
    va_end(remaining);
    return out;
}

std::u16string FormatWide(const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::u16string text = FormatWideV(format, args);
    // Still valid to end here, as FormatWideV read from its own copy.
    va_end(args);
    return text;
}

}  // namespace Wm3
