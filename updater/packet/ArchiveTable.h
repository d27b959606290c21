#pragma once

#include <cstdint>
#include <vector>

// One file of a packet's archive: its path (pointing into the archive) and
// the range of its bytes.
struct ArchiveEntry
{
    const char* m_acPath;
    std::uint32_t m_uiBegin;
    std::uint32_t m_uiEnd;
};

// Walks the table at the start of a decompressed archive: entries of a
// 32-bit little-endian data offset and a NUL-ended path, up to a terminating
// entry of offset 0; the first offset is where the table ends. Every read is
// checked against the archive's length, no file's bytes may lie inside the
// table, and every path must be a safe installation path. False (the
// archive's header is bad) otherwise; entries then holds the entries before
// the fault that are safe to write.
bool ReadArchiveTable(const unsigned char* archive, std::uint32_t length, std::vector<ArchiveEntry>& entries);
