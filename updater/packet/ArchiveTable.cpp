/*
 * Turns the raw table into entries by stepping from record to record, taking each file's end from
 * the offset of the record behind it. Entries are appended as they pass, so a fault leaves the
 * good ones before it. Their paths point into the archive, which must therefore outlive them.
 */
#include "updater/packet/ArchiveTable.h"

#include "updater/version/InstallPath.h"

#include <cstring>

namespace {

std::uint32_t ReadLittleEndian32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

bool ReadArchiveTable(const unsigned char* archive, std::uint32_t length, std::vector<ArchiveEntry>& entries)
{
    entries.clear();
    if (length < 4)
        return false;
    const std::uint32_t tableEnd = ReadLittleEndian32(archive);
    std::uint32_t position = 0;
    while (position < tableEnd)
    {
        // position never exceeds length, so this unsigned subtraction cannot wrap.
        if (length - position < 4)
            return false;
        const std::uint32_t offset = ReadLittleEndian32(archive + position);
        if (offset == 0)
            break;
        const unsigned char* path = archive + position + 4;
        const void* nul = std::memchr(path, 0, length - position - 4);
        if (!nul)
            return false;
        const std::uint32_t next = static_cast<std::uint32_t>(static_cast<const unsigned char*>(nul) - archive) + 1;
        if (length - next < 4)
            return false;
        const std::uint32_t nextOffset = ReadLittleEndian32(archive + next);
        // For "a.txt" at 24 and "b.txt" at 30 in an archive of 37 bytes, the ranges are 24 to 30
        // and 30 to 37: the last file meets the terminating 0 and runs to the archive's end.
        const std::uint32_t end = nextOffset != 0 ? nextOffset : length;
        const char* pathText = reinterpret_cast<const char*>(path);
        if (offset > length || end > length || end < offset || !IsSafeInstallPath(pathText))
            return false;
        entries.push_back({pathText, offset, end});
        position = next;
    }
    // No file's bytes may overlap the table's paths (writing a file scrambles
    // its bytes in place).
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].m_uiBegin < position)
        {
            entries.resize(i);
            return false;
        }
    }
    return true;
}
