#pragma once

#include <string>

// What the release mode reads and writes.
struct ReleaseOptions
{
    // The previous release's plain version file (template of its first two
    // lines) and hash list; an empty hash-list name makes a first release.
    std::string m_kOldVersion;
    std::string m_kOldHashes;
    // Written: the new plain version file and hash list.
    std::string m_kNewVersion;
    std::string m_kNewHashes;
    // The new installation tree and the folder for the packet files.
    std::string m_kSource;
    std::string m_kTarget;
    // Packet files are named tag + "_" + packet name.
    std::string m_kTag;
    // The packets' URL folder on the update server ("host[:port]/path").
    std::string m_kUrl;
};

// Compares the tree with the previous release and writes the new release:
// packet 0 ("patch.gar", the changed and new files) and install packets
// ("install_N.gar", the unchanged files, cut once their compressed size
// reaches 1 MiB), each as target + tag + "_" + name; the new version file
// (update number one more, the old file's name + ".bin" as the next file,
// the digest line with every packet file's SHA-256) and the new hash list.
// When the tree holds "updater.exe" it is also written as tag +
// "_updater.exe" and the version file names it with its digest; otherwise
// the Updater line is the old version file's. Everything is checked before
// anything is written: on false (error says why, naming the file) nothing
// was written. versionHash is the MD5 of the new version file, as clients
// compute it.
bool BuildRelease(const ReleaseOptions& options, std::string& versionHash, std::string& error);

// The bzip2 size of bytes (block size 9, work factor 30) in the bound the
// packets use; 0 when the library fails.
unsigned int CompressedSize(const unsigned char* bytes, std::size_t length);
