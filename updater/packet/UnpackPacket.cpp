/*
 * Takes a packet from compressed bytes to installed files: it checks the header, decompresses into
 * one buffer, reads the table and hands each range to WriteUpdateFile. The entries refer to that
 * buffer, so it has to live until the last write. With an expected packet every comparison comes
 * before the first write; without one, the entries before a table fault are still written and the
 * bad header is reported afterwards.
 */
#include "updater/packet/UnpackPacket.h"

#include "base/log/UpdaterLog.h"
#include "updater/client/UiTexts.h"
#include "updater/packet/ArchiveTable.h"
#include "updater/packet/InstalledDigest.h"
#include "updater/packet/WriteUpdateFile.h"

#include <algorithm>
#include <bzlib.h>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace {

void Append(std::u16string& text, std::string_view narrow)
{
    text.append(narrow.begin(), narrow.end());
}

// Whether the archive holds exactly the block's files (in any order).
bool HasFilesOf(const std::vector<ArchiveEntry>& entries, const Packet& packet)
{
    std::vector<std::string_view> archived;
    for (const ArchiveEntry& entry : entries)
        archived.emplace_back(entry.m_acPath);
    std::vector<std::string_view> listed;
    for (const Wm3::String& path : packet.m_kFiles)
        listed.emplace_back(static_cast<const char*>(path), static_cast<std::size_t>(path.GetLength()));
    // Sorting makes the order irrelevant but keeps duplicates: a path archived twice does not
    // match one listed once.
    std::sort(archived.begin(), archived.end());
    std::sort(listed.begin(), listed.end());
    return archived == listed;
}

}  // namespace

bool UnpackPacket(const unsigned char* data, std::uint32_t length, std::u16string& errorText,
                  const Packet* expected)
{
    WriteUpdaterLog("save");
    // Seven bytes are the four of the length plus the "BZh" that starts a bzip2 stream.
    if (!data || length < 7 || std::memcmp(data + 4, "BZh", 3) != 0)
    {
        Append(errorText, "Bad Magic Bytes");
        return false;
    }
    const std::uint32_t declared = static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
                                   static_cast<std::uint32_t>(data[2]) << 16 |
                                   static_cast<std::uint32_t>(data[3]) << 24;
    // The limit is tested before anything is allocated, and it also keeps every file length within
    // the int that later calls cast it to. A refused or failed allocation gives null and ends as
    // BZ_MEM_ERROR below; a declared length of 0 still gets a real buffer.
    std::unique_ptr<unsigned char[]> archive(declared <= MaximumArchiveLength
                                                 ? new (std::nothrow) unsigned char[std::max(declared, 1u)]
                                                 : nullptr);
    // Goes in as the buffer's capacity and comes back as the number of bytes produced, which may
    // be less than declared.
    unsigned int archiveLength = declared;
    const int result = archive ? BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(archive.get()), &archiveLength,
                                                            const_cast<char*>(reinterpret_cast<const char*>(data + 4)),
                                                            length - 4, 0, 0)
                               : BZ_MEM_ERROR;
    if (result != BZ_OK)
    {
        Append(errorText, "Decompression Error " + std::to_string(result));
        return false;
    }

    std::vector<ArchiveEntry> entries;
    const bool bTableGood = ReadArchiveTable(archive.get(), archiveLength, entries);
    if (expected)
    {
        if (!bTableGood)
        {
            Append(errorText, "Bad Archive Header");
            return false;
        }
        if (!HasFilesOf(entries, *expected))
        {
            Append(errorText, "Damaged packet: its files are not the files of the version file's list.");
            return false;
        }
        // Has to run before the write loop, because WriteUpdateFile scrambles the bytes in place
        // and the digest needs them plain.
        InstalledDigest digest;
        for (const ArchiveEntry& entry : entries)
            digest.Add(entry.m_acPath, archive.get() + entry.m_uiBegin, entry.m_uiEnd - entry.m_uiBegin);
        if (digest.ToHex() != expected->m_kHash)
        {
            Append(errorText, "Damaged packet: its files do not match the version file's digest.");
            return false;
        }
    }

    for (const ArchiveEntry& entry : entries)
    {
        if (!WriteUpdateFile(entry.m_acPath, archive.get() + entry.m_uiBegin, entry.m_uiEnd - entry.m_uiBegin))
        {
            errorText += GetUiText(UiTextFileNotUpdated);
            Append(errorText, std::string("\n") + entry.m_acPath);
            return false;
        }
    }
    if (!bTableGood)
    {
        Append(errorText, "Bad Archive Header");
        return false;
    }
    return true;
}
