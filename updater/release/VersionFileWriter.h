#pragma once

#include "base/core/String.h"

#include <cstdint>
#include <string>
#include <vector>

// One packet block as the release writes it.
struct VersionFileBlock
{
    Wm3::String m_kHash;
    Wm3::String m_kUrl;
    std::uint32_t m_uiSize = 0;
    std::vector<std::string> m_kFiles;
    // SHA-256 (hex) of the packet file as served, for the digest line.
    Wm3::String m_kFileHash;
};

// What one version file says.
struct VersionFileContent
{
    Wm3::String m_kUpdaterHash;
    Wm3::String m_kUpdaterUrl;
    std::uint32_t m_uiUpdateNumber = 0;
    Wm3::String m_kNextFile;
    std::vector<VersionFileBlock> m_kBlocks;
    // Writes line 4 as the digest line (the text's digest and every
    // packet's); otherwise line 4 is empty.
    bool m_bDigestLine = true;
};

// The plain text of a version file with CR LF line ends: the identifying
// line, the Updater's digest and URL, the update number, the next file, the
// digest line, then each block's header ("hash url size"), file lines and
// an empty line.
std::string WriteVersionFileText(const VersionFileContent& content);
