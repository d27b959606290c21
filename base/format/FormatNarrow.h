#pragma once

#include "base/core/String.h"

#include <cstdarg>

namespace Wm3 {

// printf formatting with the C library's rules into a string of exactly the
// needed length. A null format or a formatting error gives the empty string;
// the text ends at a formatted NUL.
String FormatNarrowV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
String FormatNarrow(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Wm3
