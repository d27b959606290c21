#pragma once

#include "base/core/String.h"

// XORs the first count bytes of buffer with the draws of a generator seeded
// from key, one draw per 4 bytes, lowest draw byte first. The key counts
// without letter case and with '\' as '/', so the two spellings of a path
// give the same bytes. Applying the same call twice restores the buffer.
// Installed data files, the option file and packets are stored in this form.
void ScrambleBuffer(const Wm3::String& key, void* buffer, int count);
