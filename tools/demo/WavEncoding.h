#pragma once

#include <vector>

#include "tools/demo/Sound.h"

// 16-bit PCM WAV file bytes (samples clipped to -1 .. 1).
std::vector<unsigned char> EncodeWav(const Sound& rkSound);
