#pragma once

#include "base/core/String.h"

namespace Wm3 {

// MD5 of `length` bytes at `data` into `digest` (16 bytes, in the standard's
// byte order). A null `data` or a length of 0 or less counts as no bytes; a
// null `digest` does nothing.
void MD5(unsigned char digest[16], const void* data, int length);

}  // namespace Wm3

// MD5 of the four bytes at `fourBytes` as 32 lower-case hexadecimal digits;
// a null pointer gives 32 zeros, the digits of an all-zero digest.
Wm3::String MD5ToHex(const void* fourBytes);
