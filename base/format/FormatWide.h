#pragma once

#include <cstdarg>
#include <string>

namespace Wm3 {

// printf formatting of a wide format with the Windows meaning of the wide
// conversions:
//   %s, %ls, %ws  a const char16_t* string
//   %S, %hs       a const char* string, each byte widened to the character of
//                 the same value (Latin-1)
//   %c, %lc, %wc  a wide character (char16_t, passed as int)
//   %C, %hc       a narrow character, widened the same way
//   %%            a percent sign
// A null string prints "(null)". Precision limits the characters of a
// string; width pads with blanks, on the left unless '-' is given.
// The integer, floating-point and pointer conversions (d i u o x X e E f F g
// G a A p) with flags - + blank # 0, width, precision, '*' and the length
// modifiers hh h l ll z j t are formatted by the C library (so l is the
// 64-bit long here), and also accept I64 (as ll), I32 (none), I (as z) and L
// on a floating-point conversion (a double, as on Windows).
// Any other conversion, %n included, is copied to the result as it stands
// and reads no argument.
std::u16string FormatWideV(const char16_t* format, va_list args);
std::u16string FormatWide(const char16_t* format, ...);

}  // namespace Wm3
