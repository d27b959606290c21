/*
 * Turns a release's files, held in memory, into the bytes of one packet and computes the digest
 * that describes them. MakePacketFile lays out the archive, compresses it behind its length and
 * scrambles the result last, so a reader has to undo these steps in reverse. PacketDigest works on
 * the plain entries alone and needs no finished packet.
 */
#include "updater/release/PacketWriter.h"

#include "base/random/ScrambleBuffer.h"
#include "updater/packet/InstalledDigest.h"

#include <bzlib.h>
#include <cstdint>

namespace {

void AppendLittleEndian32(std::vector<unsigned char>& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

std::vector<unsigned char> MakePacketFile(const std::vector<PacketEntry>& entries, const Wm3::String& packetFileName)
{
    // File bytes start behind the whole table, so its size is summed first: four offset bytes and
    // a NUL per path, plus the terminator. Paths "a" and "bc" give 5 + 6 + 7 = 18; if "a" holds 3
    // bytes, "bc" starts at 21.
    std::uint32_t offset = 5;
    for (const PacketEntry& entry : entries)
        offset += static_cast<std::uint32_t>(entry.m_kPath.size() + 5);
    std::vector<unsigned char> archive;
    for (const PacketEntry& entry : entries)
    {
        AppendLittleEndian32(archive, offset);
        archive.insert(archive.end(), entry.m_kPath.begin(), entry.m_kPath.end());
        archive.push_back(0);
        offset += static_cast<std::uint32_t>(entry.m_kBytes.size());
    }
    archive.insert(archive.end(), 5, 0);
    for (const PacketEntry& entry : entries)
        archive.insert(archive.end(), entry.m_kBytes.begin(), entry.m_kBytes.end());

    // bzip2 wants room for the input plus 1% and 600 bytes, so that data which does not shrink
    // still fits; the call replaces this capacity with the real length.
    unsigned int compressedLength = static_cast<unsigned int>(archive.size() + archive.size() / 100 + 600);
    std::vector<unsigned char> packet;
    AppendLittleEndian32(packet, static_cast<std::uint32_t>(archive.size()));
    packet.resize(4 + compressedLength);
    if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(packet.data() + 4), &compressedLength,
                                 reinterpret_cast<char*>(archive.data()), static_cast<unsigned int>(archive.size()),
                                 9, 0, 30) != BZ_OK)
        return {};
    packet.resize(4 + compressedLength);
    ScrambleBuffer(packetFileName, packet.data(), static_cast<int>(packet.size()));
    return packet;
}

Wm3::String PacketDigest(const std::vector<PacketEntry>& entries)
{
    InstalledDigest digest;
    for (const PacketEntry& entry : entries)
        digest.Add(entry.m_kPath.c_str(), entry.m_kBytes.data(), entry.m_kBytes.size());
    return digest.ToHex();
}
