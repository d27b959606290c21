#pragma once

#include <string>
#include <vector>

// One line of a release's hash list: "digest path".
struct HashListEntry
{
    std::string m_kDigest;
    std::string m_kPath;
};

// Reads a hash list (lines split at blanks, CR and LF; empty lines skipped).
// A missing file gives true and no entries (every file then counts as
// changed); a line without a path fails with error naming the list and the
// line, counted from 1.
bool ReadHashList(const std::string& listPath, std::vector<HashListEntry>& entries, std::string& error);

// The text of a hash list: "digest path\r\n" per entry.
std::string HashListText(const std::vector<HashListEntry>& entries);
