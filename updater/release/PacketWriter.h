#pragma once

#include "base/core/String.h"

#include <string>
#include <vector>

// One file of a release as a packet carries it: its installation path and
// its plain bytes.
struct PacketEntry
{
    std::string m_kPath;
    std::vector<unsigned char> m_kBytes;
};

// A packet file as the update server holds it: the archive (table of
// little-endian offsets and NUL-ended paths, a five-byte terminator, then
// the files' bytes), bzip2-compressed (block size 9) behind its 32-bit
// little-endian length, the whole scrambled with the packet's file name.
std::vector<unsigned char> MakePacketFile(const std::vector<PacketEntry>& entries, const Wm3::String& packetFileName);

// The packet's digest for its version-file block: the XOR of the SHA-256
// digests of every non-empty file in installed form, as 64 hex digits.
Wm3::String PacketDigest(const std::vector<PacketEntry>& entries);
