#pragma once

#include "base/core/TArray.h"

// Overwrites every element of bytes (its quantity is the number of bytes to
// fill) with bytes from the operating system's random source.
void FillRandomBytes(Wm3::TArray<unsigned char>& bytes);
