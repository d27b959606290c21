#pragma once

#include "base/core/String.h"

namespace Wm3 {

// URL escaping: ASCII letters, digits and ! ' ( ) * - . _ ~ stay; every other
// byte becomes "%XX" with two upper-case hexadecimal digits.
String UrlEscape(const char* text);

}  // namespace Wm3
