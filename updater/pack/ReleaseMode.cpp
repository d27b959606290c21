/*
 * Builds a release in memory and writes it out at the end. BuildRelease compares the new tree with
 * the old hash list, sends changed files to the patch packet and the others to install packets,
 * and has ReleaseBuilder collect the finished files. Each packet also appends its block to the
 * VersionFileContent that builder and BuildRelease share, so the version text can be made only
 * after the last packet. A failure in reading or packing returns before any output is opened.
 */
#include "updater/pack/ReleaseMode.h"

#include "base/codec/Hex.h"
#include "base/digest/MD5.h"
#include "base/digest/SHA256.h"
#include "updater/pack/HashList.h"
#include "updater/pack/ReleaseTree.h"
#include "updater/release/PacketWriter.h"
#include "updater/release/VersionFileWriter.h"

#include <bzlib.h>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

constexpr unsigned int InstallPacketLimit = 1048576;

// The first three lines of a plain version file: the Updater's digest and
// URL and the update number.
bool ReadVersionHeader(const std::string& path, VersionFileContent& content, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    std::string lines[3];
    for (std::string& line : lines)
    {
        // Lines end at CR, and an LF behind it is dropped. The third line needs its CR as well: at
        // the end of the file without one, the peek fails the stream and the header is refused.
        std::getline(in, line, '\r');
        if (in.peek() == '\n')
            in.get();
    }
    std::istringstream updater(lines[1]);
    std::string hash, url;
    if (!in || lines[0] != "ArborVersionFile" || !(updater >> hash >> url))
    {
        error = "File Error: Could not read old_version '" + path + "'";
        return false;
    }
    content.m_kUpdaterHash = hash.c_str();
    content.m_kUpdaterUrl = url.c_str();
    content.m_uiUpdateNumber = static_cast<std::uint32_t>(std::strtoul(lines[2].c_str(), nullptr, 10));
    return true;
}

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    // An empty folder gives the bare name, since a slash in front would point to the root; "out"
    // and "a.gar" give "out/a.gar".
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

struct OutputFile
{
    std::string m_kPath;
    std::vector<unsigned char> m_kBytes;
};

bool WriteOutputs(const std::vector<OutputFile>& outputs, std::string& error)
{
    for (const OutputFile& output : outputs)
    {
        std::ofstream out(output.m_kPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(output.m_kBytes.data()),
                  static_cast<std::streamsize>(output.m_kBytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one check covers
        // them as well as the flush.
        if (!out.flush())
        {
            error = "File Error: Could not write to '" + output.m_kPath + "'";
            return false;
        }
    }
    return true;
}

// Collects the output files in the order they are added and records each packet in the version
// content. It holds references to the options and the content, so both must outlive it.
class ReleaseBuilder
{
public:
    ReleaseBuilder(const ReleaseOptions& options, VersionFileContent& content)
        : m_kOptions(options), m_kContent(content)
    {
    }

    bool AddPacket(const std::string& name, const std::vector<const ReleaseFile*>& files, std::string& error)
    {
        const std::string fileName = m_kOptions.m_kTag + "_" + name;
        std::vector<PacketEntry> entries;
        for (const ReleaseFile* file : files)
            entries.push_back({file->m_kPath, file->m_kBytes});
        OutputFile output{InFolder(m_kOptions.m_kTarget, fileName), MakePacketFile(entries, fileName.c_str())};
        if (output.m_kBytes.empty())
        {
            error = "File Error: could not compress file '" + output.m_kPath + "'";
            return false;
        }
        VersionFileBlock block;
        // Two digests are kept: this one is made from the entries, while the file hash below
        // covers the finished packet file's bytes.
        block.m_kHash = PacketDigest(entries);
        block.m_kUrl = InFolder(m_kOptions.m_kUrl, fileName).c_str();
        block.m_uiSize = static_cast<std::uint32_t>(output.m_kBytes.size());
        for (const PacketEntry& entry : entries)
            block.m_kFiles.push_back(entry.m_kPath);
        block.m_kFileHash = DigestToHex(SHA256Buffer(output.m_kBytes.data(), static_cast<int>(output.m_kBytes.size())));
        // Blocks keep the order of the calls, so the patch packet must be added first to become
        // block 0.
        m_kContent.m_kBlocks.push_back(block);
        m_kOutputs.push_back(std::move(output));
        return true;
    }

    void AddOutput(const std::string& path, const std::string& text)
    {
        m_kOutputs.push_back({path, std::vector<unsigned char>(text.begin(), text.end())});
    }

    void AddOutput(const std::string& path, const std::vector<unsigned char>& bytes)
    {
        m_kOutputs.push_back({path, bytes});
    }

    const std::vector<OutputFile>& GetOutputs() const { return m_kOutputs; }

private:
    const ReleaseOptions& m_kOptions;
    VersionFileContent& m_kContent;
    std::vector<OutputFile> m_kOutputs;
};

}  // namespace

unsigned int CompressedSize(const unsigned char* bytes, std::size_t length)
{
    // One percent plus 600 bytes is the room bzip2 asks for in the worst case; 1000000 bytes get a
    // buffer of 1010600. The size variable goes in as the capacity and comes back as the
    // compressed length.
    std::vector<char> buffer(length + length / 100 + 600);
    unsigned int size = static_cast<unsigned int>(buffer.size());
    if (BZ2_bzBuffToBuffCompress(buffer.data(), &size, const_cast<char*>(reinterpret_cast<const char*>(bytes)),
                                 static_cast<unsigned int>(length), 9, 0, 30) != BZ_OK)
        return 0;
    return size;
}

bool BuildRelease(const ReleaseOptions& options, std::string& versionHash, std::string& error)
{
    const bool bFirstRelease = options.m_kOldHashes.empty();
    std::vector<HashListEntry> oldHashes;
    if (!bFirstRelease && !ReadHashList(options.m_kOldHashes, oldHashes, error))
        return false;
    std::vector<ReleaseFile> tree;
    if (!ReadReleaseTree(options.m_kSource, tree, error))
        return false;
    VersionFileContent content;
    if (!ReadVersionHeader(options.m_kOldVersion, content, error))
        return false;

    // The list: files of the old list still in the tree (changed when their
    // digest differs), then the tree's new files.
    std::map<std::string, ReleaseFile*> byPath;
    for (ReleaseFile& file : tree)
        byPath[file.m_kPath] = &file;
    std::vector<ReleaseFile*> list;
    for (const HashListEntry& entry : oldHashes)
    {
        const auto found = byPath.find(entry.m_kPath);
        // Paths gone from the tree drop out of the new list. A file without a digest is passed
        // over here and picked up by the second loop, since its pointer stays set.
        if (found == byPath.end() || !found->second || found->second->m_kDigest.empty())
            continue;
        found->second->m_bChanged = found->second->m_kDigest != entry.m_kDigest;
        list.push_back(found->second);
        // Null marks the file as listed: a repeated line in the old list cannot add it twice, and
        // the second loop skips it.
        found->second = nullptr;
    }
    for (ReleaseFile& file : tree)
    {
        if (!byPath[file.m_kPath])
            continue;
        // In a first release nothing counts as changed, so the whole tree goes into install
        // packets and the patch gets no files.
        file.m_bChanged = !bFirstRelease;
        list.push_back(&file);
    }

    ReleaseBuilder builder(options, content);
    content.m_uiUpdateNumber = bFirstRelease ? 0 : content.m_uiUpdateNumber + 1;
    // An old version file "rel/v41.txt" gives "v41.txt.bin".
    content.m_kNextFile = bFirstRelease ? "" : (BaseName(options.m_kOldVersion) + ".bin").c_str();
    const auto updater = byPath.find("updater.exe");
    if (updater != byPath.end())
    {
        // The map shows only that the file exists; its pointer may have been set to null above, so
        // the file is looked up in the tree itself. What follows replaces the Updater hash and URL
        // read from the old version file.
        const ReleaseFile& file = *std::find_if(tree.begin(), tree.end(),
                                                [](const ReleaseFile& f) { return f.m_kPath == "updater.exe"; });
        const std::string name = options.m_kTag + "_updater.exe";
        content.m_kUpdaterHash = DigestToHex(SHA256Buffer(file.m_kBytes.data(), static_cast<int>(file.m_kBytes.size())));
        content.m_kUpdaterUrl = InFolder(options.m_kUrl, name).c_str();
        builder.AddOutput(InFolder(options.m_kTarget, name), file.m_kBytes);
    }

    std::vector<const ReleaseFile*> patch, install;
    for (const ReleaseFile* file : list)
    {
        if (file->m_bChanged)
            patch.push_back(file);
    }
    // Added even when no file changed, so that block 0 is the patch in each release.
    if (!builder.AddPacket("patch.gar", patch, error))
        return false;
    unsigned int total = 0;
    int installNumber = 1;
    for (const ReleaseFile* file : list)
    {
        if (file->m_bChanged)
            continue;
        install.push_back(file);
        total += CompressedSize(file->m_kBytes.data(), file->m_kBytes.size());
        // The packet is closed after the file that reaches the limit, so it can be larger: files
        // of 600000 and 500000 compressed bytes share one packet of 1100000. The sum is of files
        // compressed singly, so it only estimates the packet's size.
        if (total < InstallPacketLimit)
            continue;
        if (!builder.AddPacket("install_" + std::to_string(installNumber++) + ".gar", install, error))
            return false;
        install.clear();
        total = 0;
    }
    // The rest that stayed below the limit becomes the last packet.
    if (!install.empty() && !builder.AddPacket("install_" + std::to_string(installNumber) + ".gar", install, error))
        return false;

    std::vector<HashListEntry> newHashes;
    for (const ReleaseFile* file : list)
        newHashes.push_back({file->m_kDigest.empty() ? "0" : file->m_kDigest, file->m_kPath});
    const std::string text = WriteVersionFileText(content);
    builder.AddOutput(options.m_kNewHashes, HashListText(newHashes));
    // Added last, and WriteOutputs stops at the first failure, so the new version file is not
    // written when a packet it names could not be.
    builder.AddOutput(options.m_kNewVersion, text);
    unsigned char digest[16];
    // Taken from the same text that goes to disk in binary mode, so it matches the file byte for
    // byte.
    Wm3::MD5(digest, text.data(), static_cast<int>(text.size()));
    versionHash = static_cast<const char*>(Wm3::BinToHex(digest, 16));
    return WriteOutputs(builder.GetOutputs(), error);
}
