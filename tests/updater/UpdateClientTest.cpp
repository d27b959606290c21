/*
 * Runs the updater as a child process against a local HTTP server and compares the installation
 * afterwards with the release it should hold. UpdateSite writes version files and packets into the
 * folder that UpdateTestServer serves; Run starts the child, waits for it and parses the result
 * file it leaves. A server has to exist before its site, because the site is built with the
 * server's port. Tests damage served files, inject transfer faults or kill the child, then check
 * that the files are those of a whole release or, after a kill, old or new ones.
 */
#include "base/codec/Hex.h"
#include "base/digest/MD5.h"
#include "base/digest/SHA256.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/Clock.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/updater/UpdateSite.h"
#include "tools/update_server/UpdateTestServer.h"
#include "updater/release/PacketWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

FileSet FirstRelease()
{
    // Holds programs, CRLF text, nested folders, a name without an extension and an empty file.
    // TestBytes gets a size and a number that sets one content apart from another.
    return {{"game.exe", TestBytes(40000, 1)},
            {"engine.dll", TestBytes(3000, 2)},
            {"data/track.txt", Bytes("track one\r\n")},
            {"data/sky/sky.png", TestBytes(5000, 3)},
            {"readme", Bytes("read me")},
            {"empty.txt", {}}};
}

FileSet SecondRelease()
{
    // Two files change, one is added and the other four stay the same, so a patch from the first
    // release has three entries. Nothing is removed.
    FileSet files = FirstRelease();
    files["data/track.txt"] = Bytes("track one, version two\r\n");
    files["game.exe"] = TestBytes(41000, 4);
    files["data/new/added.txt"] = Bytes("added");
    return files;
}

struct RunResult
{
    // Stays -1, which no test expects, when the child left no result file to read.
    int m_iState = -1;
    std::string m_kVersionHash;
    int m_iPackets = 0;
    std::string m_kError;
};

// The paths of an update run: a served folder, the installation, the key.
class UpdateClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The temporary stream is closed at the end of the statement, so the key is complete on
        // disk before a child reads it.
        std::ofstream(m_kWork / "key.pub") << SharedTestKey().m_kPublicKeyText;
        std::filesystem::create_directories(m_kWork / "installed");
    }

    std::string Installed() const { return m_kWork / "installed"; }

    UpdateSite MakeSite(const UpdateTestServer& server)
    {
        // The site must write into the folder the server reads. A version added later is served
        // without restarting the server.
        return UpdateSite(m_kServed.GetPath(), "127.0.0.1:" + std::to_string(server.GetPort()), SharedTestKey());
    }

    void StartRun(Os::ChildProcess& process, const UpdateTestServer& server, int answerMilliseconds = 3000,
                  const std::string& directory = "", const std::string& ownPath = "", bool bCheck = false)
    {
        // The child takes its arguments by position, so the order is fixed. A "-" stands for no
        // path of its own, and "check" is an optional last word.
        std::vector<std::string> arguments = {
            "update_run",        directory.empty() ? Installed() : directory, "127.0.0.1",
            std::to_string(server.GetPort()), UpdateSite::VersionPath(), m_kWork / "key.pub",
            m_kWork / "result",  std::to_string(answerMilliseconds), ownPath.empty() ? "-" : ownPath};
        if (bCheck)
            arguments.push_back("check");
        // Removes the result of an earlier run, so that a child which dies early cannot be
        // credited with old values.
        std::filesystem::remove(m_kWork / "result");
        ASSERT_EQ(process.Start(UPDATE_RUN, arguments, {}, {}), 0);
    }

    RunResult Run(const UpdateTestServer& server, int answerMilliseconds = 3000, const std::string& directory = "",
                  const std::string& ownPath = "", bool bCheck = false)
    {
        Os::ChildProcess process;
        StartRun(process, server, answerMilliseconds, directory, ownPath, bCheck);
        const Os::ChildStatus status = process.Wait();
        EXPECT_EQ(status.State, Os::ChildStatus::Exited);
        // A refused update also exits with 0; the refusal is told by the state and error text in
        // the result file. Another exit value means that the run itself broke.
        EXPECT_EQ(status.Value, 0);
        RunResult result;
        std::ifstream file(m_kWork / "result");
        // The first three values are split at white space, so the hash has to be one non-empty
        // word or the packet count would be read in its place.
        file >> result.m_iState >> result.m_kVersionHash >> result.m_iPackets;
        // Skips the line break after the packet count. The rest is read up to a NUL instead of a
        // line end, because an error text can span several lines.
        file.ignore();
        std::getline(file, result.m_kError, '\0');
        while (!result.m_kError.empty() && result.m_kError.back() == '\n')
            result.m_kError.pop_back();
        return result;
    }

    // Lines of the installation's updater.log that hold text.
    int CountLogLines(const std::string& text) const
    {
        // Opens the log afresh on each call, so it can be polled while the child is still writing.
        // A log that does not exist yet counts as 0.
        std::ifstream log(Installed() + "/updater.log");
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    void Install(const FileSet& release, const std::string& directory = "")
    {
        const std::filesystem::path root = directory.empty() ? Installed() : directory;
        // Writes the installed form straight to disk, without the updater, so a test can start
        // from a known release. Files already there but not in the release stay, which is why
        // tests that need a clean start remove the folder first; create_directories makes it
        // again.
        for (const auto& [path, bytes] : InstalledForm(release))
        {
            const std::filesystem::path target = root / path;
            std::filesystem::create_directories(target.parent_path());
            std::ofstream(target, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }

    ScratchDirectory m_kServed;
    ScratchDirectory m_kWork;
};

TEST_F(UpdateClientTest, FirstInstallAndUpdateGiveTheReleasedFiles)
{
    UpdateTestServer server(m_kServed.GetPath());
    UpdateSite site = MakeSite(server);
    site.AddVersion(FirstRelease());
    RunResult result = Run(server);
    EXPECT_EQ(result.m_iState, 8) << result.m_kError;
    EXPECT_EQ(ReadInstalledTree(Installed()), InstalledForm(FirstRelease()));

    site.AddVersion(SecondRelease());
    result = Run(server);
    EXPECT_EQ(result.m_iState, 8) << result.m_kError;
    EXPECT_EQ(ReadInstalledTree(Installed()), InstalledForm(SecondRelease()));
    EXPECT_NE(std::filesystem::status(Installed() + "/game.exe").permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);

    // Up to date: nothing to do.
    result = Run(server);
    EXPECT_EQ(result.m_iState, 8) << result.m_kError;

    // A first install of the second version walks the chain to its end.
    const std::string fresh = m_kWork / "fresh";
    // This directory starts empty, so the run has to rebuild the second version from the packets
    // of both versions.
    std::filesystem::create_directories(fresh);
    result = Run(server, 3000, fresh);
    EXPECT_EQ(result.m_iState, 8) << result.m_kError;
    EXPECT_EQ(ReadInstalledTree(fresh), InstalledForm(SecondRelease()));
}

TEST_F(UpdateClientTest, ThreeUpdatesInstallTheirPatchesOldestFirst)
{
    UpdateTestServer server(m_kServed.GetPath());
    UpdateSite site = MakeSite(server);
    FileSet files = FirstRelease();
    site.AddVersion(files);
    Install(files);
    for (int version = 1; version <= 3; ++version)
    {
        // Each version changes the same file, so the last patch must win.
        files["data/track.txt"] = Bytes("track of version " + std::to_string(version));
        // Each of these files is in one patch alone, so a skipped patch shows as a missing file,
        // while a wrong order shows in the shared track.txt: newest first would end with "track of
        // version 1".
        files["v" + std::to_string(version) + ".txt"] = Bytes("only in " + std::to_string(version));
        site.AddVersion(files);
    }
    const RunResult result = Run(server);
    EXPECT_EQ(result.m_iState, 8) << result.m_kError;
    EXPECT_EQ(ReadInstalledTree(Installed()), InstalledForm(files));
}

TEST_F(UpdateClientTest, ANewUpdaterIsFetchedCheckedAndStoredFirst)
{
    UpdateTestServer server(m_kServed.GetPath());
    UpdateSite site = MakeSite(server);
    site.AddVersion(FirstRelease());
    const std::vector<unsigned char> oldUpdater = TestBytes(3000, 20);
    const std::vector<unsigned char> newUpdater = TestBytes(3500, 21);
    const std::string ownPath = m_kWork / "updater.exe";
    std::ofstream(ownPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(oldUpdater.data()), static_cast<std::streamsize>(oldUpdater.size()));
    // The served file holds the new bytes, while the run gets the old ones as its own program
    // through ownPath.
    std::ofstream(m_kServed / "game/updater.exe", std::ios::binary)
        .write(reinterpret_cast<const char*>(newUpdater.data()), static_cast<std::streamsize>(newUpdater.size()));

    // A served Updater whose digest is not the version file's is not stored.
    VersionFileContent content = site.GetContent(0);
    // The digest of unrelated text matches neither the running Updater nor the served one: the
    // first mismatch starts the download and the second makes the run refuse it. The version file
    // has to be encrypted and served again after each such change.
    content.m_kUpdaterHash = DigestToHex(SHA256Buffer("something else", 14));
    site.ServeVersionFile(0, WriteVersionFileText(content), site.GetKey());
    RunResult result = Run(server, 3000, "", ownPath);
    EXPECT_EQ(result.m_iState, 9);
    EXPECT_EQ(result.m_kError, "Could not download the new Updater.");
    EXPECT_TRUE(ReadInstalledTree(Installed()).empty());

    content.m_kUpdaterHash = DigestToHex(SHA256Buffer(newUpdater.data(), static_cast<int>(newUpdater.size())));
    site.ServeVersionFile(0, WriteVersionFileText(content), site.GetKey());
    result = Run(server, 3000, "", ownPath);
    // State 5 ends the run once the new Updater is stored. The tree then holds that one file, so
    // no game file was touched before the switch.
    EXPECT_EQ(result.m_iState, 5) << result.m_kError;
    const FileSet stored = ReadInstalledTree(Installed());
    ASSERT_EQ(stored.size(), 1u);
    const std::string name = stored.begin()->first;
    // The part before the first underscore is not compared; what follows has to be the Updater's
    // file name.
    EXPECT_EQ(name.substr(name.find('_')), "_updater.exe");
    EXPECT_EQ(stored.begin()->second, newUpdater);
    EXPECT_NE(std::filesystem::status(Installed() + "/" + name).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);

    // The Updater that the version file names runs the update itself.
    result = Run(server, 3000, "", Installed() + "/" + name);
    EXPECT_EQ(result.m_iState, 8) << result.m_kError;
}

TEST_F(UpdateClientTest, CheckRunsTellWhetherPacketsAreNeededAndGiveTheVersionHash)
{
    UpdateTestServer server(m_kServed.GetPath());
    UpdateSite site = MakeSite(server);
    site.AddVersion(FirstRelease());
    site.AddVersion(SecondRelease());
    const std::string text = WriteVersionFileText(site.GetContent(1));
    unsigned char digest[16];
    // The version hash is the MD5 of the newest version file's plain text, before encryption, so
    // the text is rebuilt here from the site's content.
    Wm3::MD5(digest, text.data(), static_cast<int>(text.size()));
    const std::string versionHash = static_cast<const char*>(Wm3::BinToHex(digest, 16));

    Install(FirstRelease());
    RunResult result = Run(server, 3000, "", "", true);
    EXPECT_EQ(result.m_iState, 3) << result.m_kError;
    // One packet, the patch, leads from the first release to the second. With the second installed
    // the count is 0, and both checks end in state 3.
    EXPECT_EQ(result.m_iPackets, 1);
    EXPECT_EQ(result.m_kVersionHash, versionHash);
    // A check installs nothing.
    EXPECT_EQ(ReadInstalledTree(Installed()), InstalledForm(FirstRelease()));

    std::filesystem::remove_all(Installed());
    Install(SecondRelease());
    result = Run(server, 3000, "", "", true);
    EXPECT_EQ(result.m_iState, 3) << result.m_kError;
    EXPECT_EQ(result.m_iPackets, 0);
    EXPECT_EQ(result.m_kVersionHash, versionHash);

    // A check run with another Updater stops before downloading it.
    const std::string ownPath = m_kWork / "updater.exe";
    std::ofstream(ownPath) << "another updater";
    result = Run(server, 3000, "", ownPath, true);
    EXPECT_EQ(result.m_iState, 4) << result.m_kError;
    EXPECT_EQ(ReadInstalledTree(Installed()), InstalledForm(SecondRelease()));
}

// Serves a changed packet in place of a version's patch, with the version
// file naming the changed packet's digest (so that only the packet's own
// content is at fault).
void ServeChangedPatch(UpdateSite& site, int version, const std::vector<PacketEntry>& entries)
{
    const std::string file = site.PacketFile(version, 0);
    // The name without its folder is the scrambling key, so the packet must be made under the name
    // it is served as, such as v1_patch.gar.
    const std::vector<unsigned char> bytes = MakePacketFile(entries, file.substr(file.rfind('/') + 1).c_str());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    VersionFileContent content = site.GetContent(version);
    // Block 0 is the patch. Its file digest is updated while its list and its digest of the
    // contents stay as they were, so the packet passes the file check and fails on its entries.
    content.m_kBlocks[0].m_kFileHash = DigestToHex(SHA256Buffer(bytes.data(), static_cast<int>(bytes.size())));
    site.ServeVersionFile(version, WriteVersionFileText(content), site.GetKey());
}

std::vector<PacketEntry> PatchEntries()
{
    const FileSet second = SecondRelease();
    const FileSet first = FirstRelease();
    std::vector<PacketEntry> entries;
    // Picks the files that are new or differ: game.exe, data/track.txt and data/new/added.txt.
    // These are what the patch of the second release carries.
    for (const auto& [path, bytes] : second)
        if (!first.count(path) || first.at(path) != bytes)
            entries.push_back({path, bytes});
    return entries;
}

void SwapBlocks(const std::string& file, int first, int second)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Strictly greater, so at least one more byte follows the second block and the swap stays
    // inside the file. Blocks 3 and 4 are bytes 384 to 511 and 512 to 639.
    ASSERT_GT(bytes.size(), static_cast<std::size_t>(128 * (second + 1)));
    std::swap_ranges(bytes.begin() + 128 * first, bytes.begin() + 128 * (first + 1), bytes.begin() + 128 * second);
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(UpdateClientTest, RefusedUpdatesLeaveTheInstallationAsItWas)
{
    struct Case
    {
        const char* m_acName;
        std::vector<std::string> m_kFaults;
        std::function<void(UpdateSite&)> m_kDamage;
        int m_iState;
        std::string m_kError;
    };
    // Version 1 is the second release, since versions count from 0; its patch is the packet that
    // the run needs.
    const std::string patch = "/game/packets/v1_patch.gar";
    const std::string noData = "No data were received.";
    const std::string notListed =
        "Damaged packet: its files are not the files of the version file's list.\nArchive: v1_patch.gar";
    // Adds one entry behind the three proper ones of the patch. As the installation must stay
    // unchanged, the run has to find the bad entry before it writes the good ones.
    const auto withEntry = [](const std::string& path) {
        return [path](UpdateSite& site) {
            std::vector<PacketEntry> entries = PatchEntries();
            entries.push_back({path, Bytes("outside")});
            ServeChangedPatch(site, 1, entries);
        };
    };
    // The blocks of a version file are encrypted one by one, so moved blocks still decrypt, only
    // in another order. Swapping 0 and 1 displaces the opening magic; swapping 3 and 4 leaves the
    // first 381 characters alone and is caught by the text digest. State 1 stands for a transfer
    // that broke off or timed out, state 9 for an answer that was refused.
    const std::vector<Case> cases = {
        {"another key", {},
         [](UpdateSite& site) {
             TestKeyPair other;
             ASSERT_TRUE(MakeTestKeyPair(other));
             site.ServeVersionFile(1, WriteVersionFileText(site.GetContent(1)), other);
         },
         9, "Bad VersionFile! (no magic) line 0"},
        {"first blocks reordered", {}, [](UpdateSite& site) { SwapBlocks(site.NewestFile(), 0, 1); }, 9,
         "Bad VersionFile! (no magic) line 0"},
        {"later blocks reordered", {}, [](UpdateSite& site) { SwapBlocks(site.NewestFile(), 3, 4); }, 9,
         "Bad VersionFile! (text digest) line 4"},
        {"a block added", {},
         [](UpdateSite& site) {
             std::ifstream in(site.NewestFile(), std::ios::binary);
             std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
             bytes.insert(bytes.end(), bytes.begin() + 128, bytes.begin() + 256);
             std::ofstream(site.NewestFile(), std::ios::binary)
                 .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
         },
         9, "Bad VersionFile! (data after end)"},
        {"a changed packet byte", {},
         [](UpdateSite& site) {
             std::fstream file(site.PacketFile(1, 0), std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(100);
             file.put('\x55');
         },
         9, "Damaged packet: the file does not match the version file's digest.\nArchive: v1_patch.gar"},
        {"an entry not in the list", {}, withEntry("extra.txt"), 9, notListed},
        {"entry ../x", {}, withEntry("../x"), 9, "Bad Archive Header\nArchive: v1_patch.gar"},
        {"entry /etc/x", {}, withEntry("/etc/x"), 9, "Bad Archive Header\nArchive: v1_patch.gar"},
        {"entry a\\..\\x", {}, withEntry("a\\..\\x"), 9, "Bad Archive Header\nArchive: v1_patch.gar"},
        {"entry c:x", {}, withEntry("c:x"), 9, "Bad Archive Header\nArchive: v1_patch.gar"},
        {"a cycle in the chain", {},
         [](UpdateSite& site) {
             VersionFileContent content = site.GetContent(1);
             content.m_kNextFile = "v1.txt.bin";
             site.ServeVersionFile(1, WriteVersionFileText(content), site.GetKey());
         },
         9, "Bad VersionFile chain! (update number does not fall) 1"},
        {"Content-Length larger than the body", {patch + "=long"}, nullptr, 1, noData},
        {"Content-Length smaller than the body", {patch + "=short"}, nullptr, 1, noData},
        {"closed mid-body", {patch + "=close"}, nullptr, 1, noData},
        {"slower than the time-out", {patch + "=slow:1.2"}, nullptr, 1, noData},
        {"an HTML error page", {patch + "=html"}, nullptr, 9, noData},
        {"an HTTP error", {patch + "=500"}, nullptr, 9,
         "Server did not have the file:\n127.0.0.1:@/game/packets/v1_patch.gar\nHTTP 500"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.m_acName);
        ScratchDirectory served;
        // A server and folder of its own for each case keep the faults and damage of one from
        // reaching the next.
        UpdateTestServer server(served.GetPath(), test.m_kFaults);
        UpdateSite site(served.GetPath(), "127.0.0.1:" + std::to_string(server.GetPort()), SharedTestKey());
        site.AddVersion(FirstRelease());
        site.AddVersion(SecondRelease());
        // The damage is done after both versions exist, because it edits the files of version 1.
        // Cases with a transfer fault have no function here.
        if (test.m_kDamage)
            test.m_kDamage(site);
        std::filesystem::remove_all(Installed());
        Install(FirstRelease());
        // The case slower than the time-out relies on an answer that takes longer than these 500
        // milliseconds; a larger value could let it succeed.
        const RunResult result = Run(server, 500);
        EXPECT_EQ(result.m_iState, test.m_iState);
        std::string expected = test.m_kError;
        // The port is known only once the server runs, so the table holds an @ in its place.
        if (const std::size_t at = expected.find('@'); at != std::string::npos)
            expected.replace(at, 1, std::to_string(server.GetPort()));
        EXPECT_EQ(result.m_kError, expected);
        EXPECT_EQ(ReadInstalledTree(Installed()), InstalledForm(FirstRelease()));
        // An entry ../x, taken from the installed folder, would land here.
        EXPECT_FALSE(std::filesystem::exists(m_kWork / "x"));
    }
}

// Every file of the installation is the old or the new version's, or absent
// where that version lacks it; temporary files may be left by a kill. True
// when the tree holds files of both.
bool ExpectOldOrNew(const FileSet& tree, const FileSet& oldFiles, const FileSet& newFiles)
{
    bool bSomeOld = false;
    bool bSomeNew = false;
    for (const auto& [path, bytes] : tree)
    {
        // The suffix has 9 characters. Such a file may hold a part of its content, so it is not
        // compared.
        if (path.size() > 9 && path.substr(path.size() - 9) == ".updating")
            continue;
        const bool bOld = oldFiles.count(path) && oldFiles.at(path) == bytes;
        const bool bNew = newFiles.count(path) && newFiles.at(path) == bytes;
        EXPECT_TRUE(bOld || bNew) << path;
        // A file that is the same in both versions counts for neither side, since it cannot tell
        // whether the update had reached it.
        bSomeOld = bSomeOld || (bOld && !bNew);
        bSomeNew = bSomeNew || (bNew && !bOld);
    }
    for (const auto& [path, bytes] : oldFiles)
    {
        // A file that both versions have must exist at any moment, so replacing it must not pass
        // through a state where it is deleted.
        if (newFiles.count(path))
        {
            EXPECT_TRUE(tree.count(path)) << path << " vanished";
        }
    }
    return bSomeOld && bSomeNew;
}

TEST_F(UpdateClientTest, KilledUpdateLeavesOldOrNewFilesAndTheNextRunCompletesIt)
{
    FileSet first, second;
    // Makes 48 files in six folders, part0 to part5, which with game.exe gives 49. All paths exist
    // in both versions and the numbers for the contents differ, so each file found is clearly old
    // or new.
    for (int i = 0; i < 48; ++i)
    {
        const std::string path = "data/part" + std::to_string(i / 8) + "/file" + std::to_string(i) + ".bin";
        first[path] = TestBytes(40000, static_cast<unsigned int>(i));
        second[path] = TestBytes(40000, static_cast<unsigned int>(1000 + i));
    }
    first["game.exe"] = TestBytes(20000, 77);
    second["game.exe"] = TestBytes(20000, 78);
    UpdateTestServer server(m_kServed.GetPath());
    UpdateSite site = MakeSite(server);
    site.AddVersion(first);
    site.AddVersion(second);
    const FileSet oldFiles = InstalledForm(first);
    const FileSet newFiles = InstalledForm(second);

    // Kills at moments before the first file is written (by time, from one
    // watched run) and while files are written (once the log names the
    // k-th file).
    std::int64_t firstWrite = -1;
    {
        Install(first);
        Os::ChildProcess process;
        const std::int64_t start = Os::MonotonicMilliseconds();
        StartRun(process, server);
        // Watches the log until the first file is named. The time includes starting the child, as
        // it does in the timed kills below.
        while (process.Poll().State == Os::ChildStatus::Running && firstWrite < 0)
            if (CountLogLines("patch file: ") > 0)
                firstWrite = Os::MonotonicMilliseconds() - start;
        process.Wait();
        // Stays -1 when the child ended before a log line was seen, and then there is no time to
        // derive the early kills from.
        ASSERT_GE(firstWrite, 0);
    }
    constexpr int EarlyPoints = 4;
    constexpr int WritingPoints = 12;
    const int files = static_cast<int>(second.size());
    int mixed = 0;
    for (int point = 0; point < EarlyPoints + WritingPoints; ++point)
    {
        // This also deletes the log of the run before, whose lines would otherwise satisfy the
        // count at once and kill the child too early.
        std::filesystem::remove_all(Installed());
        Install(first);
        Os::ChildProcess process;
        StartRun(process, server);
        if (point < EarlyPoints)
        {
            SCOPED_TRACE("killed after " + std::to_string(firstWrite * point / EarlyPoints) + " ms");
            // Gives 0, 1/4, 1/2 and 3/4 of the measured time: with 200 ms the kills come after 0,
            // 50, 100 and 150 ms.
            Os::SleepMilliseconds(static_cast<int>(firstWrite * point / EarlyPoints));
        }
        else
        {
            // Spreads the kills over the 49 files: point 4 waits for file 1, point 5 for file 1 +
            // 49 / 12 = 5, and the last, point 15, for file 1 + 539 / 12 = 45.
            const int written = 1 + (point - EarlyPoints) * files / WritingPoints;
            SCOPED_TRACE("killed at file " + std::to_string(written));
            // Polls without a pause, as a sleep could let several files pass. The check of the
            // child's state ends the loop if it exits before reaching the count.
            while (CountLogLines("patch file: ") < written && process.Poll().State == Os::ChildStatus::Running)
            {
            }
        }
        ::kill(process.GetId(), SIGKILL);
        // Waits until the killed child is gone, so that nothing writes to the tree while it is
        // read.
        process.Wait();
        mixed += ExpectOldOrNew(ReadInstalledTree(Installed()), oldFiles, newFiles) ? 1 : 0;

        // Runs on the tree exactly as the kill left it. The comparison after it is for equality,
        // so a leftover .updating file in the tree would fail it too.
        const RunResult result = Run(server);
        EXPECT_EQ(result.m_iState, 8) << result.m_kError;
        EXPECT_EQ(ReadInstalledTree(Installed()), newFiles);
    }
    // The kills did land while the installation held old and new files.
    EXPECT_GT(mixed, 0);
}

}  // namespace
