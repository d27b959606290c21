#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wm3/image/Image.h"

namespace Wm3 {

// Decodes the bytes of an image file named acName (for the log): DDS by its
// signature, else PNG or JPEG. A file that cannot be decoded gives a log
// line naming it and the reason, and the stand-in picture
// (Image::MakeStandIn), so a missing picture never stops what shows it.
// rbDecoded tells which of the two it was.
Image* DecodeImageOrStandIn(const std::uint8_t* pucBytes, std::size_t uiSize, const char* acName, bool& rbDecoded);

}  // namespace Wm3
