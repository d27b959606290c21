#pragma once

#include <string>
#include <vector>

// One file of a release, read once: its digest, size and packet data come
// from the same bytes, so a file that changes while the tool runs cannot
// make a packet whose table and data disagree.
struct ReleaseFile
{
    // Relative to the tree, '/' between directories.
    std::string m_kPath;
    // Installed-form SHA-256 as 64 hex digits; empty for an empty file.
    std::string m_kDigest;
    std::vector<unsigned char> m_kBytes;
    bool m_bChanged = false;
};

// Every file below root (depth first, entries in name order; names that begin
// with '.' are skipped), read whole. False with error naming the file when a
// path cannot be stored in a packet, a version file and a hash list (see
// IsStorableReleasePath) or a file cannot be read; files is then empty.
bool ReadReleaseTree(const std::string& root, std::vector<ReleaseFile>& files, std::string& error);

// A safe installation path that a version file's line and a hash-list line
// can hold: no blank, and at most 259 characters.
bool IsStorableReleasePath(const std::string& path);
