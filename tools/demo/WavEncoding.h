#pragma once

#include <vector>

#include "tools/demo/SoundClip.h"

// 16-bit PCM WAV file bytes (samples clipped to -1 .. 1).
std::vector<unsigned char> EncodeWav(const SoundClip& rkSound);
