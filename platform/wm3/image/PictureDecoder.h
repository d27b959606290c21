#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/wm3/image/Image.h"

namespace Wm3 {

// Decodes a PNG or JPEG picture (SDL2_image) into an RGBA8 image of one
// level. Null, with the reason in rkError, when the bytes are no picture
// SDL2_image reads or a side is above Image::MAX_SIDE.
Image* DecodePicture(const std::uint8_t* pucBytes, std::size_t uiSize, std::string& rkError);

}  // namespace Wm3
