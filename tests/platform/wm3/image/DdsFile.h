#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of a DDS file as a writer makes them: the header for a width,
// height and mipmap count, then the pixel data given. FourCC "DXT1", "DXT3"
// or "DXT5" for compressed data, else empty with the bit count and RGBA
// masks of uncompressed pixels.
std::vector<std::uint8_t> MakeDds(int iWidth, int iHeight, int iMipmaps, const std::string& rkFourCC, int iBits,
                                  const std::uint32_t auiMasks[4], const std::vector<std::uint8_t>& rkData);
