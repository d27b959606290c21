#pragma once

#include "base/core/String.h"

#include <string>

namespace Wm3 {

// Conversions between narrow text, UTF-8 and UTF-16 wide text. Each clears its
// output first, never stops on bad input (a character that cannot be
// converted becomes '?') and returns true only when every character
// converted. A null input counts as the empty text.

// One wide character per byte: bytes below 128 and the Latin-1 letters
// Ä Ö Ü ß ä ö ü keep their value; every other byte becomes '?'.
bool AsciiToUtf16(std::u16string& out, const char* text);

// UTF-8 of each code unit in one, two or three bytes. Surrogate code units
// are not combined: each becomes '?', so a pair gives "??".
bool Utf16ToUtf8(String& out, const char16_t* text);

// UTF-16 of UTF-8 text, one code unit per character of the Basic
// Multilingual Plane. A broken sequence gives one '?' and drops the byte that
// broke it; overlong forms, encoded surrogates and four-byte sequences give
// '?'; a sequence left incomplete at the end of the text is dropped without
// affecting the result.
bool Utf8ToUtf16(std::u16string& out, const char* text);

// The mirror of AsciiToUtf16: characters below 128 and the seven Latin-1
// letters become their byte; every other character becomes '?'.
bool Utf16ToAscii(String& out, const char16_t* text);

}  // namespace Wm3
