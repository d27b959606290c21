#pragma once

#include "updater/version/Packet.h"

#include <cstdint>
#include <string>

// Writes the files of a descrambled packet (a 32-bit little-endian archive
// length, then one bzip2 stream of the archive). With an expected packet
// (the block of an authenticated version file) nothing is written unless the
// archive's paths are exactly the block's file list and their installed-form
// digest is the block's hash. Messages are appended to errorText. Files
// written before a later failure stay written.
bool UnpackPacket(const unsigned char* data, std::uint32_t length, std::u16string& errorText,
                  const Packet* expected);

// The largest archive length a packet may declare (the output buffer).
constexpr std::uint32_t MaximumArchiveLength = 1u << 30;
