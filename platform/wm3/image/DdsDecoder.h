#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/wm3/image/Image.h"

namespace Wm3 {

// Decodes a DDS file: a 2D texture, uncompressed (24 or 32 bits per pixel
// with channel masks, becoming RGBA8) or DXT1, DXT3 or DXT5 compressed (kept
// compressed), with its stored mipmap levels. Every size and count is checked
// against the bytes there are before it is used. Null, with the reason in
// rkError, for anything else (cube maps, volumes, other formats, short or
// inconsistent files, sides above Image::MAX_SIDE).
Image* DecodeDds(const std::uint8_t* pucBytes, std::size_t uiSize, std::string& rkError);

// True when the bytes begin as a DDS file does.
bool IsDds(const std::uint8_t* pucBytes, std::size_t uiSize);

}  // namespace Wm3
