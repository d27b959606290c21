/*
 * Loads a source directory into memory as an ordered list of ReleaseFile records. ReadReleaseTree
 * checks the root and passes it to ScanDirectory, which calls itself for subdirectories and
 * appends to one shared vector. The first failure ends the whole walk: its error text travels up
 * unchanged and the vector is cleared, so a caller gets the complete tree or an empty list.
 */
#include "updater/pack/ReleaseTree.h"

#include "updater/packet/InstalledDigest.h"
#include "updater/version/InstallPath.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

bool ScanDirectory(const fs::path& root, const fs::path& directory, std::vector<ReleaseFile>& files,
                   std::string& error)
{
    std::error_code code;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(directory, code), end; !code && it != end; it.increment(code))
        entries.push_back(*it);
    if (code)
    {
        error = "File Error: could not list directory '" + directory.string() + "': " + code.message();
        return false;
    }
    // Directory iteration has no specified order; sorting makes the same tree give the same list
    // on each run.
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    for (const fs::directory_entry& entry : entries)
    {
        if (entry.path().filename().string().front() == '.')
            continue;
        // Taken from root, not from directory, so a nested file keeps its full path below the
        // tree. The same text later serves as the digest's key.
        const std::string path = fs::relative(entry.path(), root).generic_string();
        if (entry.is_directory(code))
        {
            if (!ScanDirectory(root, entry.path(), files, error))
                return false;
            continue;
        }
        if (!entry.is_regular_file(code))
            continue;
        if (!IsStorableReleasePath(path))
        {
            error = "File Error: the path '" + path + "' cannot be stored in a packet";
            return false;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        ReleaseFile file;
        file.m_kPath = path;
        file.m_kBytes.assign(std::istreambuf_iterator<char>(in), {});
        // A failed open sets failbit without eofbit, so it ends here instead of passing as an
        // empty file.
        if (!in.good() && !in.eof())
        {
            error = "File Error: could not read from file '" + path + "'";
            return false;
        }
        if (!file.m_kBytes.empty())
        {
            InstalledDigest digest;
            // With a single file added to a zero total, the XOR is that file's own digest.
            digest.Add(path.c_str(), file.m_kBytes.data(), file.m_kBytes.size());
            file.m_kDigest = static_cast<const char*>(digest.ToHex());
        }
        files.push_back(std::move(file));
    }
    return true;
}

}  // namespace

bool IsStorableReleasePath(const std::string& path)
{
    // The length counts bytes: 259 still passes, 260 does not.
    return path.size() <= 259 && path.find(' ') == std::string::npos && IsSafeInstallPath(path.c_str());
}

bool ReadReleaseTree(const std::string& root, std::vector<ReleaseFile>& files, std::string& error)
{
    files.clear();
    std::error_code code;
    if (!fs::is_directory(root, code))
    {
        error = "File Error: no source directory '" + root + "'";
        return false;
    }
    if (ScanDirectory(root, root, files, error))
        return true;
    files.clear();
    return false;
}
