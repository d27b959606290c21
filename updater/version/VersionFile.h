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

// The first field of the optional digest line (line 4): "sha256", then the
// SHA-256 of all the text behind line 4's CR LF, then one SHA-256 per packet
// block (of the packet file as served), in block order; fields separated by
// blanks, digests as 64 lower-case hex digits. A file with this line cannot
// have its later blocks changed, reordered or its packets replaced unseen.
constexpr char DigestLineTag[] = "sha256";

// Parses a NUL-ended plain version file, cutting it into lines in place (the
// text is not usable afterwards). Each block's files are tested against the
// working directory. A parse error gives failed = 1 and an error text such as
// "Bad VersionFile! (no magic) line 0"; paths that could leave the
// installation fail with "(bad path)"; a digest line whose text digest
// differs fails with "(text digest)", one with a wrong count or form of
// packet digests with "(packet digests)".
VersionFile ParseVersionFile(char* text);
