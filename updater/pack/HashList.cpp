/*
 * Converts between a hash list's text and its entries. Reading takes the first two fields of a
 * line, so text from HashListText reads back only if neither field is empty or holds a blank.
 */
#include "updater/pack/HashList.h"

#include <fstream>
#include <sstream>

bool ReadHashList(const std::string& listPath, std::vector<HashListEntry>& entries, std::string& error)
{
    entries.clear();
    std::ifstream in(listPath, std::ios::binary);
    if (!in)
        return true;
    std::string line;
    // Empty lines are counted too, so the number in the error matches the line in the file.
    for (int number = 1; std::getline(in, line); ++number)
    {
        for (char& c : line)
        {
            if (c == '\r')
                c = ' ';
        }
        std::istringstream fields(line);
        HashListEntry entry;
        if (!(fields >> entry.m_kDigest))
            continue;
        if (!(fields >> entry.m_kPath))
        {
            error = "Syntax Error: no filename found in old_hashes '" + listPath + "' at line " +
                    std::to_string(number);
            return false;
        }
        entries.push_back(entry);
    }
    return true;
}

std::string HashListText(const std::vector<HashListEntry>& entries)
{
    std::string text;
    for (const HashListEntry& entry : entries)
        text += entry.m_kDigest + " " + entry.m_kPath + "\r\n";
    return text;
}
