/*
 * Packs a vector into twelve bytes in x, y, z order and hands them to the derived class in one
 * WriteBytes call, so a sink gets a vector whole.
 */
#include "platform/arbor/stream/OutputStream.h"

#include <bit>
#include <cstring>

namespace Wm3 {

static_assert(std::endian::native == std::endian::little, "the byte form is little-endian");

OutputStream::~OutputStream() = default;

void OutputStream::Write(const Vector3<float>& rkValue)
{
    const float afValue[3] = {rkValue.X(), rkValue.Y(), rkValue.Z()};
    unsigned char aucBytes[sizeof(afValue)];
    std::memcpy(aucBytes, afValue, sizeof(afValue));
    WriteBytes(aucBytes, static_cast<int>(sizeof(aucBytes)));
}

}  // namespace Wm3
