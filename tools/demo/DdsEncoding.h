#pragma once

#include <vector>

#include "tools/demo/ImageFile.h"

// The image (four channels) as an uncompressed 32-bit DDS file with an
// alpha channel and one level.
std::vector<unsigned char> EncodeDds(const Image& rkImage);
