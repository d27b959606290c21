#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"

namespace Wm3 {

// Two lower-case hexadecimal digits per byte, high nibble first, in order.
// No bytes (a null `data` or a length of 0 or less) give the empty string.
String BinToHex(const void* data, int length);
String BinToHex(const TArray<unsigned char>& bytes);

}  // namespace Wm3
