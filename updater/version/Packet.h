#pragma once

#include "base/core/String.h"

#include <cstdint>
#include <vector>

// One packet block of a version file: a downloadable archive and the
// installed files it writes.
struct Packet
{
    // The packet's digest as written in the header: the XOR of the SHA-256
    // digests of its files in installed form, 64 lower-case hex digits.
    Wm3::String m_kHash;
    // host[:port]/path, no scheme.
    Wm3::String m_kUrl;
    // Bytes of the packet file from the header, 0 when absent (progress only).
    std::int32_t m_iSize = 0;
    // Position of the block in its version file, counting headers from 0.
    std::uint32_t m_uiIndex = 0;
    // Installed file paths, relative to the installation directory.
    std::vector<Wm3::String> m_kFiles;
    // SHA-256 of the whole packet file as served (64 lower-case hex digits),
    // from the version file's digest line; empty when the file gives none.
    Wm3::String m_kFileHash;

    void AddFile(const Wm3::String& path) { m_kFiles.push_back(path); }
};

// The XOR of the SHA-256 digests of the packet's files as they lie in the
// working directory. Empty files and files that cannot be read add nothing,
// so the result agrees with the digest the release computes.
void PacketFilesDigest(const Packet& packet, unsigned char digest[32]);

// Whether every file of the packet is present and their digest is the
// packet's hash. A missing file always makes the packet needed, even where
// the digests of the others would cancel it out.
bool IsPacketInstalled(const Packet& packet);

// The file name of a URL: the text behind its last '/', empty without one.
Wm3::String UrlFileName(const Wm3::String& url);
