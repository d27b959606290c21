/*
 * Builds a miniature update site on disk for the tests and computes what an installation of its
 * files should look like. AddVersion compares a release with the one before, writes up to two
 * packets, describes them in a version file and hands its text to ServeVersionFile, which encrypts
 * and stores it. Versions must be added in order, since each new file names its predecessor and
 * the newest is recognised by the number of versions held so far. InstalledForm and
 * ReadInstalledTree give the expected and the actual side of a comparison as the same map type.
 */
#include "tests/updater/UpdateSite.h"

#include "base/digest/SHA256.h"
#include "base/random/ScrambleBuffer.h"
#include "updater/packet/InstalledForm.h"
#include "updater/release/PacketWriter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace {

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// bytes is taken by value, so the scrambling changes a private copy and the caller's release stays
// plain.
std::vector<unsigned char> InstalledBytes(const std::string& path, std::vector<unsigned char> bytes)
{
    if (!IsWrittenPlain(path.c_str()))
        ScrambleBuffer(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

FileSet InstalledForm(const FileSet& release)
{
    FileSet installed;
    for (const auto& [path, bytes] : release)
        installed[path] = InstalledBytes(path, bytes);
    return installed;
}

FileSet ReadInstalledTree(const std::string& directory)
{
    FileSet tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
    {
        if (!entry.is_regular_file())
            continue;
        const std::string path = std::filesystem::relative(entry.path(), directory).string();
        // The names are compared with the relative path, so only logs directly in directory are
        // skipped; one in a subfolder would be listed.
        if (path == "updater.log" || path == "logNet.txt")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        tree[path] = std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
    }
    return tree;
}

const TestKeyPair& SharedTestKey()
{
    // The lambda runs once, on the first call; later calls return the same pair. A failed key
    // generation is recorded in the test that made that first call.
    static const TestKeyPair s_kKey = [] {
        TestKeyPair pair;
        EXPECT_TRUE(MakeTestKeyPair(pair));
        return pair;
    }();
    return s_kKey;
}

std::vector<unsigned char> TestBytes(std::size_t size, unsigned int seed)
{
    // The standard fixes the output of std::mt19937, so a seed gives the same bytes on each run.
    // With equal seeds a shorter result is a prefix of a longer one.
    std::mt19937 generator(seed);
    std::vector<unsigned char> bytes(size);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(generator());
    return bytes;
}

UpdateSite::UpdateSite(const std::string& root, const std::string& host, const TestKeyPair& key)
    : m_kRoot(root), m_kHost(host), m_kKey(key)
{
}

std::string UpdateSite::VersionFileName(int version) const
{
    return "v" + std::to_string(version) + ".txt.bin";
}

std::string UpdateSite::PacketFile(int version, int packet) const
{
    // Packet 0 of version 1 becomes /game/packets/v1_patch.gar below the root, and packet 1
    // becomes v1_install_1.gar.
    return m_kRoot + "/game/packets/v" + std::to_string(version) + "_" + (packet == 0 ? "patch" : "install_1") +
           ".gar";
}

void UpdateSite::AddVersion(const FileSet& files)
{
    const int version = static_cast<int>(m_kVersions.size());
    // This points into m_kVersions, so it may be used only before the push_back further down,
    // which can move the elements.
    const FileSet* previous = version > 0 ? &m_kVersions.back() : nullptr;
    std::vector<PacketEntry> packets[2];
    for (const auto& [path, bytes] : files)
    {
        // A file counts as unchanged only if its path existed before with equal bytes. A path
        // dropped since the previous version lands in neither packet.
        const bool bUnchanged = previous && previous->count(path) && previous->at(path) == bytes;
        packets[bUnchanged ? 1 : 0].push_back({path, bytes});
    }

    VersionFileContent content;
    content.m_kUpdaterHash = std::string(64, '0').c_str();
    content.m_kUpdaterUrl = (m_kHost + "/game/updater.exe").c_str();
    content.m_uiUpdateNumber = static_cast<std::uint32_t>(version);
    // Version 2 names v1.txt.bin; version 0 has an empty name, which ends the chain.
    content.m_kNextFile = version > 0 ? VersionFileName(version - 1).c_str() : "";
    for (int i = 0; i < 2; ++i)
    {
        // An empty packet gets neither a file nor a block, so the first version has no install
        // packet.
        if (packets[i].empty())
            continue;
        const std::string file = PacketFile(version, i);
        const std::string name = file.substr(file.rfind('/') + 1);
        const std::vector<unsigned char> bytes = MakePacketFile(packets[i], name.c_str());
        WriteFile(file, bytes);
        VersionFileBlock block;
        block.m_kHash = PacketDigest(packets[i]);
        block.m_kUrl = (m_kHost + "/game/packets/" + name).c_str();
        block.m_uiSize = static_cast<std::uint32_t>(bytes.size());
        for (const PacketEntry& entry : packets[i])
            block.m_kFiles.push_back(entry.m_kPath);
        // This digest covers the finished packet file, while m_kHash above is computed from the
        // entries.
        block.m_kFileHash = DigestToHex(SHA256Buffer(bytes.data(), static_cast<int>(bytes.size())));
        content.m_kBlocks.push_back(block);
    }
    // The version has to be stored before it is served, because ServeVersionFile compares its
    // number with the size of m_kVersions.
    m_kVersions.push_back(files);
    m_kContents.push_back(content);
    ServeVersionFile(version, WriteVersionFileText(content), m_kKey);
}

void UpdateSite::ServeVersionFile(int version, const std::string& text, const TestKeyPair& key)
{
    const std::vector<unsigned char> cipher = EncryptVersionFile(text, key);
    ASSERT_FALSE(cipher.empty());
    WriteFile(m_kRoot + "/game/versions/" + VersionFileName(version), cipher);
    // With two versions held, serving version 1 also replaces the newest file, while serving
    // version 0 again leaves that file alone.
    if (version + 1 == static_cast<int>(m_kVersions.size()))
        WriteFile(NewestFile(), cipher);
}
