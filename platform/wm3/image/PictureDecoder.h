#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/wm3/image/Image.h"

namespace Wm3 {

// Decodes a PNG or JPEG picture (SDL2_image) into an RGBA8 image of one
// level. Null, with the reason in rkError, when the bytes do not begin as a
// PNG or JPEG file does, do not decode, or give a side above Image::MAX_SIDE.
Image* DecodePicture(const std::uint8_t* pucBytes, std::size_t uiSize, std::string& rkError);

}  // namespace Wm3
