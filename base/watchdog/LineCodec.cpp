/*
 * Writes lists of fields as single lines of text and reads them back. EscapeCode alone decides
 * which characters are escaped, and both directions ask it, so they can't drift apart. The fields
 * "a;b" and "c" become a\59b;c, and DecodeLine turns that into the same two fields.
 */
#include "base/watchdog/LineCodec.h"

#include "base/text/SplitFields.h"

#include <string>

namespace {

// The code of an escaped character, or -1 for a character written plainly.
int EscapeCode(char c)
{
    switch (c)
    {
    case '\n':
        return 10;
    case '&':
        return 38;
    case ';':
        return 59;
    case '=':
        return 61;
    case '\\':
        return 92;
    default:
        return -1;
    }
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

Wm3::String EncodeField(const Wm3::String& field)
{
    std::string encoded;
    const char* text = field;
    encoded.reserve(static_cast<size_t>(field.GetLength()));
    for (int i = 0; i < field.GetLength(); ++i)
    {
        const int code = EscapeCode(text[i]);
        if (code < 0)
        {
            encoded += text[i];
            continue;
        }
        encoded += '\\';
        // Two digits are enough because the codes run from 10 to 92: '&' is 38 and gives '3' and
        // '8'.
        encoded += static_cast<char>('0' + code / 10);
        encoded += static_cast<char>('0' + code % 10);
    }
    return Wm3::String(encoded.c_str());
}

bool DecodeField(const Wm3::String& text, Wm3::String& field)
{
    std::string decoded;
    const char* input = text;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i)
    {
        if (input[i] != '\\')
        {
            decoded += input[i];
            continue;
        }
        // The length test comes first, so that a backslash among the last two characters is
        // refused before anything behind the text is read.
        if (i + 2 >= length || !IsDigit(input[i + 1]) || !IsDigit(input[i + 2]))
        {
            field = Wm3::String();
            return false;
        }
        const int code = (input[i + 1] - '0') * 10 + (input[i + 2] - '0');
        const char character = static_cast<char>(code);
        // Refuses codes that EncodeField does not write: \65 gives 'A', for which EscapeCode
        // returns -1.
        if (EscapeCode(character) != code)
        {
            field = Wm3::String();
            return false;
        }
        decoded += character;
        i += 2;
    }
    field = Wm3::String(decoded.c_str());
    return true;
}

Wm3::String EncodeLine(const Wm3::TArray<Wm3::String>& fields)
{
    std::string line;
    for (int i = 0; i < fields.GetQuantity(); ++i)
    {
        if (i > 0)
            line += ';';
        line += EncodeField(fields[i]);
    }
    return Wm3::String(line.c_str());
}

bool DecodeLine(const Wm3::String& text, Wm3::TArray<Wm3::String>& fields)
{
    fields.RemoveAll();
    Wm3::TArray<Wm3::String> pieces;
    // Cutting before decoding is right because an escaped ';' is written \59 and holds no ';'
    // itself.
    SplitFields(pieces, text);
    for (int i = 0; i < pieces.GetQuantity(); ++i)
    {
        Wm3::String field;
        if (!DecodeField(pieces[i], field))
        {
            fields.RemoveAll();
            return false;
        }
        fields.Append(field);
    }
    return true;
}
