#pragma once

#include <cstddef>

namespace Wm3 {

// Writes the bytes to the open file descriptor with one write, repeated only
// when a signal or a full disk cuts it short. True when all were written.
bool WriteWhole(int file, const void* data, size_t size);

}  // namespace Wm3
