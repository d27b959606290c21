/*
 * Builds packets in memory, intact or deliberately damaged, and checks what UnpackPacket and
 * WriteUpdateFile leave on disk. MakePacketFile packs a set of entries and BlockOf derives the
 * matching digest and file list from the same set, so a test can spoil one side and keep the other
 * right. Unpack reduces the outcome to one string that tables of cases can compare. Paths are
 * relative, so the tests depend on the fixture for their working directory.
 */
#include "base/random/ScrambleBuffer.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/updater/UpdateSite.h"
#include "tests/updater/WorkingDirectory.h"
#include "updater/packet/UnpackPacket.h"
#include "updater/packet/WriteUpdateFile.h"
#include "updater/release/PacketWriter.h"

#include <gtest/gtest.h>

#include <bzlib.h>
#include <cstdint>
#include <filesystem>
#include <sys/stat.h>

namespace {

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// The descrambled packet of entries (as UnpackPacket takes it).
std::vector<unsigned char> PlainPacket(const std::vector<PacketEntry>& entries)
{
    // MakePacketFile scrambles with the file name as key, and a second pass under the same name
    // undoes it, so both calls must use the same name.
    std::vector<unsigned char> packet = MakePacketFile(entries, "p.gar");
    ScrambleBuffer("p.gar", packet.data(), static_cast<int>(packet.size()));
    return packet;
}

// A descrambled packet of a hand-made archive.
std::vector<unsigned char> PacketOfArchive(const std::vector<unsigned char>& archive, std::uint32_t declared)
{
    // bzip2 can make tiny input larger, so the room is generous: 13 bytes get 626. The call below
    // takes length as the capacity and replaces it with the compressed size, which the last resize
    // uses to drop the tail.
    unsigned int length = static_cast<unsigned int>(archive.size() * 2 + 600);
    std::vector<unsigned char> packet(4 + length);
    // The unpacked size goes in front, lowest byte first: 13 becomes 0d 00 00 00.
    for (int i = 0; i < 4; ++i)
        packet[i] = static_cast<unsigned char>(declared >> (8 * i));
    EXPECT_EQ(BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(packet.data() + 4), &length,
                                       const_cast<char*>(reinterpret_cast<const char*>(archive.data())),
                                       static_cast<unsigned int>(archive.size()), 9, 0, 30),
              BZ_OK);
    packet.resize(4 + length);
    return packet;
}

Packet BlockOf(const std::vector<PacketEntry>& entries)
{
    Packet block;
    block.m_kHash = PacketDigest(entries);
    for (const PacketEntry& entry : entries)
        block.AddFile(entry.m_kPath.c_str());
    return block;
}

std::string Unpack(const std::vector<unsigned char>& packet, const Packet* expected)
{
    // Narrowing the UTF-16 text unit by unit keeps ASCII intact, which is what the compared
    // messages are. A null expected means there is no list or digest to check against.
    std::u16string error;
    const bool bDone = UnpackPacket(packet.data(), static_cast<std::uint32_t>(packet.size()), error, expected);
    return bDone ? "ok" : std::string(error.begin(), error.end());
}

class PacketTest : public ::testing::Test
{
protected:
    // The order of these members matters: m_kInside is built from the path of m_kDirectory and, as
    // members are destroyed in reverse, goes before it.
    ScratchDirectory m_kDirectory;
    WorkingDirectory m_kInside{m_kDirectory.GetPath()};
};

TEST_F(PacketTest, WritesEveryFileInInstalledForm)
{
    // The names cover a missing extension, an upper-case one, nested folders and a dot in a folder
    // name. The ELF literal is in two pieces because a hex escape takes all hex digits that
    // follow, and would swallow the E.
    const std::vector<PacketEntry> entries = {
        {"readme", Bytes("plain text")},
        {"data/levels/one.txt", Bytes("level one")},
        {"GAME.EXE", Bytes("\x7f" "ELF program")},
        {"lib/sound.dll", Bytes("library")},
        {"dir.exe/file", Bytes("inside a dotted folder")},
        {"empty.txt", {}},
    };
    const Packet block = BlockOf(entries);
    ASSERT_EQ(Unpack(PlainPacket(entries), &block), "ok");

    FileSet expected;
    for (const PacketEntry& entry : entries)
        expected[entry.m_kPath] = InstalledBytes(entry.m_kPath, entry.m_kBytes);
    EXPECT_EQ(ReadInstalledTree("."), expected);
    // Shows that the installed form of a data file differs from its packed bytes; otherwise the
    // tree comparison would prove little.
    EXPECT_NE(expected["readme"], Bytes("plain text"));
    EXPECT_EQ(expected["GAME.EXE"], entries[2].m_kBytes);
    struct stat program, data;
    ASSERT_EQ(::stat("GAME.EXE", &program), 0);
    ASSERT_EQ(::stat("readme", &data), 0);
    EXPECT_TRUE(program.st_mode & S_IXUSR);
    EXPECT_FALSE(data.st_mode & S_IXUSR);
    // The packet's digest is the one the installed files give.
    EXPECT_EQ(block.m_kHash, PacketDigest(entries));
}

TEST_F(PacketTest, RefusalsWriteNothing)
{
    const std::vector<PacketEntry> entries = {{"a.txt", Bytes("alpha")}, {"b.txt", Bytes("beta")}};
    const Packet block = BlockOf(entries);
    std::vector<unsigned char> changed = PlainPacket(entries);
    // Flips one bit in the middle of the packet, so the start of the stream and the declared
    // length stay intact and the decoder has to notice.
    changed[changed.size() / 2] ^= 1;

    Packet notListed = block;
    // The digest still covers both files while the list holds a.txt alone, so the list check has
    // to refuse. extraBlock does the same with three files packed and two listed.
    notListed.m_kFiles.pop_back();
    const std::vector<PacketEntry> extra = {{"a.txt", Bytes("alpha")}, {"b.txt", Bytes("beta")}, {"c.exe", Bytes("x")}};
    Packet extraBlock = BlockOf(extra);
    extraBlock.m_kFiles.pop_back();

    struct Case
    {
        const char* m_acName;
        std::vector<unsigned char> m_kPacket;
        const Packet* m_pkExpected;
        const char* m_acError;
    };
    std::vector<unsigned char> wrongKey = MakePacketFile(entries, "p.gar");
    ScrambleBuffer("other.gar", wrongKey.data(), static_cast<int>(wrongKey.size()));
    std::vector<unsigned char> shortLength = PlainPacket(entries);
    // Declares an unpacked size of 3, less than the archive's table needs, so the output buffer
    // fills before the stream ends.
    shortLength[0] = 3;
    shortLength[1] = shortLength[2] = shortLength[3] = 0;
    std::vector<unsigned char> hugeLength = PlainPacket(entries);
    hugeLength[0] = hugeLength[1] = hugeLength[2] = hugeLength[3] = 0xff;

    // The numbers in the messages match bzlib's codes: -8 is BZ_OUTBUFF_FULL, -3 BZ_MEM_ERROR and
    // -4 BZ_DATA_ERROR. The cases point at the blocks above, which have to outlive them.
    const std::vector<Case> cases = {
        {"wrong key", wrongKey, &block, "Bad Magic Bytes"},
        {"too short", {1, 0, 0}, &block, "Bad Magic Bytes"},
        {"declared length too small", shortLength, &block, "Decompression Error -8"},
        {"declared length too large to allocate", hugeLength, &block, "Decompression Error -3"},
        {"changed byte", changed, &block, "Decompression Error -4"},
        {"entry not in the list", PlainPacket(extra), &extraBlock,
         "Damaged packet: its files are not the files of the version file's list."},
        {"list entry missing", PlainPacket(entries), &notListed,
         "Damaged packet: its files are not the files of the version file's list."},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(Unpack(test.m_kPacket, test.m_pkExpected), test.m_acError) << test.m_acName;
        EXPECT_TRUE(ReadInstalledTree(".").empty()) << test.m_acName;
    }

    // The list is right here and the digest is that of a.txt alone, so the other message must
    // appear, still before a file is written.
    Packet otherHash = block;
    otherHash.m_kHash = PacketDigest({{"a.txt", Bytes("alpha")}});
    EXPECT_EQ(Unpack(PlainPacket(entries), &otherHash),
              "Damaged packet: its files do not match the version file's digest.");
    EXPECT_TRUE(ReadInstalledTree(".").empty());
}

TEST_F(PacketTest, ArchivePathsOutsideTheInstallationAreRefused)
{
    for (const char* path : {"../x", "/etc/x", "a\\..\\x", "c:x", "a//b", "./x"})
    {
        const std::vector<PacketEntry> entries = {{"good.txt", Bytes("good")}, {path, Bytes("bad")}};
        EXPECT_EQ(Unpack(PlainPacket(entries), nullptr), "Bad Archive Header") << path;
        // The block lists the bad path too, so the refusal is due to the path itself and not to
        // the list.
        Packet block = BlockOf(entries);
        EXPECT_EQ(Unpack(PlainPacket(entries), &block), "Bad Archive Header") << path;
    }
    EXPECT_FALSE(std::filesystem::exists("../x"));
    // Without a block to check against, the files before the bad entry are
    // written (the install mode of the packing tool).
    EXPECT_EQ(ReadInstalledTree(".").size(), 1u);
}

TEST_F(PacketTest, DamagedTablesAreBadArchiveHeaders)
{
    const auto archive = [](std::vector<unsigned char> table, const std::string& data) {
        table.insert(table.end(), data.begin(), data.end());
        return table;
    };
    struct Case
    {
        const char* m_acName;
        std::vector<unsigned char> m_kArchive;
        const char* m_acResult;
    };
    // A table entry is a four-byte offset, lowest byte first, and a path ending in NUL; a zero
    // offset with an empty path ends the table. One file named a takes 6 bytes and the terminator
    // 5, so its data start at 11. Offset 200 lies beyond the 13 bytes, and 4 points back into the
    // table.
    const std::vector<Case> cases = {
        {"terminator only", archive({0, 0, 0, 0, 0}, ""), "ok"},
        {"one file", archive({11, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 0}, "xy"), "ok"},
        {"offset past the archive", archive({200, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 0}, "xy"), "Bad Archive Header"},
        {"path without its NUL", archive({9, 0, 0, 0, 'a', 'b', 'c'}, ""), "Bad Archive Header"},
        {"data inside the table", archive({4, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 0}, "xy"),
         "Bad Archive Header"},
        {"less than an offset", archive({1, 0}, ""), "Bad Archive Header"},
    };
    for (const Case& test : cases)
    {
        const std::vector<unsigned char> packet =
            PacketOfArchive(test.m_kArchive, static_cast<std::uint32_t>(test.m_kArchive.size()));
        EXPECT_EQ(Unpack(packet, nullptr), test.m_acResult) << test.m_acName;
    }
}

TEST_F(PacketTest, FilesAreReplacedWholeAndDirectoriesMade)
{
    std::vector<unsigned char> first = Bytes("first version");
    ASSERT_TRUE(WriteUpdateFile("one/two/three.dll", first.data(), static_cast<std::uint32_t>(first.size())));
    // At 6 bytes against 13 this is shorter than the first content, so a tail left by overwriting
    // in place would show.
    std::vector<unsigned char> second = Bytes("second");
    ASSERT_TRUE(WriteUpdateFile("one/two/three.dll", second.data(), static_cast<std::uint32_t>(second.size())));
    EXPECT_EQ(ReadInstalledTree("."), (FileSet{{"one/two/three.dll", Bytes("second")}}));
    std::vector<unsigned char> escape = Bytes("x");
    EXPECT_FALSE(WriteUpdateFile("../escape.txt", escape.data(), 1));
    EXPECT_FALSE(std::filesystem::exists("../escape.txt"));
}

}  // namespace
