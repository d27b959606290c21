#pragma once

#include <vector>

#include "tools/demo/SoundClip.h"

// Ogg Vorbis file bytes from libvorbis' encoder at the given quality (-0.1
// to 1), in one logical stream with the given serial number. Empty, with a
// message on stderr, when the encoder refuses.
std::vector<unsigned char> EncodeOggVorbis(const SoundClip& rkSound, float fQuality, int iSerial);
