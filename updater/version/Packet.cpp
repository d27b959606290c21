/*
 * Decides from the disk whether a packet's files are already in place, by comparing the XOR of
 * their digests with the packet's hash. XOR makes the order of the files irrelevant.
 */
#include "updater/version/Packet.h"

#include "base/digest/SHA256.h"

#include <cstring>
#include <sys/stat.h>

void PacketFilesDigest(const Packet& packet, unsigned char digest[32])
{
    std::memset(digest, 0, 32);
    for (const Wm3::String& path : packet.m_kFiles)
    {
        struct stat status;
        if (::stat(path, &status) != 0 || status.st_size == 0)
            continue;
        const unsigned char* fileDigest = SHA256File(path);
        if (!fileDigest)
            continue;
        for (int i = 0; i < 32; ++i)
            digest[i] ^= fileDigest[i];
    }
}

bool IsPacketInstalled(const Packet& packet)
{
    // Presence is tested on its own because PacketFilesDigest passes over missing files without
    // telling.
    for (const Wm3::String& path : packet.m_kFiles)
    {
        struct stat status;
        if (::stat(path, &status) != 0 || !S_ISREG(status.st_mode))
            return false;
    }
    unsigned char digest[32];
    PacketFilesDigest(packet, digest);
    return DigestToHex(digest) == packet.m_kHash;
}

Wm3::String UrlFileName(const Wm3::String& url)
{
    const char* slash = std::strrchr(url, '/');
    // A URL ending in '/' gives an empty name too.
    return slash ? Wm3::String(slash + 1) : Wm3::String();
}
