#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"

namespace Wm3 {

// Base64 with the alphabet A-Z, a-z, 0-9, '+', '/' and '=' padding to a
// multiple of four characters, without line breaks. No bytes (a null `data`
// or a length of 0 or less) give the empty string, and so does an input
// whose text would not fit a String.
String BinToBase64(const void* data, int length);
String BinToBase64(const TArray<unsigned char>& bytes);

// Decodes base64 text into `bytes` (cleared first) and tells whether the text
// was valid. The rule:
// - CR, LF, blank and tab are skipped wherever they stand;
// - padding may be missing; when present it must complete the last group
//   ("xx==" or "xxx=") and nothing but blanks and line breaks may follow it;
// - a last group of two or three characters gives one or two bytes, and the
//   unused low bits of its last character are ignored;
// - any other character, padding elsewhere, or a last group of one character
//   makes the whole text invalid: the result is false and `bytes` stays empty,
//   so a damaged text is never taken for a shorter valid one.
// Exactly `length` characters at `text` are read (a NUL among them is just an
// invalid character); a null text or a length of 0 or less is empty and valid.
bool Base64ToBin(TArray<unsigned char>& bytes, const char* text, int length);

// The bytes of base64 text under the rule above; an invalid text gives an
// empty array.
TArray<unsigned char> Base64ToBin(const String& text);

}  // namespace Wm3
