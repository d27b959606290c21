#pragma once

#include "base/core/String.h"

// The 4-byte value behind the option "magic", a build setting with no
// default (BX_MAGIC_VALUE, eight hexadecimal digits, the bytes in order).
// False when the build sets none.
bool GetMagicValue(unsigned char value[4]);

// Whether text is the MD5ToHex of the magic value. Always false when the
// build sets no value. The comparison takes the same time wherever the texts
// differ.
bool IsMagicText(const Wm3::String& text);
