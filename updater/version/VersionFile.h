#pragma once

#include "base/core/String.h"
#include "updater/version/Packet.h"

#include <cstdint>
#include <string>
#include <vector>

// One parsed version file: the Updater that belongs to the version, the
// older version file before it, and its packets split by whether the
// installation already holds their files.
struct VersionFile
{
    Wm3::String m_kUpdaterHash;
    Wm3::String m_kUpdaterUrl;
    Wm3::String m_kUpdaterName;
    std::uint32_t m_uiUpdateNumber = 0;
    Wm3::String m_kNextFile;
    std::vector<Packet> m_kNeededPackets;
    std::vector<Packet> m_kInstalledPackets;
    std::int32_t m_iFailed = 0;
    std::u16string m_kErrorText;
};

// The first text of the optional digest line (line 4): "packet-sha256"
// followed by one SHA-256 per packet block, in block order, blank-separated.
constexpr char PacketDigestLineTag[] = "packet-sha256";

// Parses a NUL-ended plain version file, cutting it into lines in place (the
// text is not usable afterwards). Each block's files are tested against the
// working directory. A parse error gives failed = 1 and an error text such as
// "Bad VersionFile! (no magic) line 0"; paths that could leave the
// installation fail with "(bad path)", a wrong digest line with
// "(packet digests)".
VersionFile ParseVersionFile(char* text);
