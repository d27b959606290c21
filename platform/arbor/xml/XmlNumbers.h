#pragma once

#include "base/core/String.h"

namespace Wm3 {

// Number texts of the XML files. None of these depends on the C locale, and
// none accepts blanks or a '+' sign.

// A decimal integer: an optional '-' and one or more digits, in the int range.
bool ParseDecimalInt(const char* text, int& value);

// A decimal integer, or the integer part of a decimal fraction ("12.75"
// gives 12, "-0.5" gives 0): an optional '-', one or more digits, then
// optionally '.' and digits. No exponent. The integer part must lie in the
// int range.
bool ParseIntegerPart(const char* text, int& value);

// A finite decimal number, with or without fraction and exponent.
bool ParseFiniteDouble(const char* text, double& value);

// The shortest decimal text without exponent that reads back as exactly
// value ("0.8", "1", "-0", "0.0000001", "1000000000000000000000"). False,
// with the text empty, for NaN and infinities.
bool FormatShortestDouble(double value, String& text);

}  // namespace Wm3
