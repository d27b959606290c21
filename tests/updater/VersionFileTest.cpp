/*
 * Feeds hand-built version files to the parser and checks the error text, the fields, and whether
 * each packet counts as needed or installed. That last decision depends on files on disk, looked
 * up relative to the working directory, so the tests that rely on it first enter a scratch
 * directory. One test takes its text from the release's writer instead, so that writer and parser
 * are held to the same format. The rules for install paths are also checked directly, without a
 * version file.
 */
#include "base/digest/SHA256.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/updater/WorkingDirectory.h"
#include "updater/release/VersionFileWriter.h"
#include "updater/version/InstallPath.h"
#include "updater/version/VersionFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// As long as a SHA-256 digest in hex, so it has the form of a real packet hash.
const std::string Zeros(64, '0');
const std::string Head = "ArborVersionFile\r\nabc host/path/updater.exe\r\n7\r\nold.txt.bin\r\nfree\r\n";

// Takes a copy because the parser is given a writable pointer; Head and the callers' strings stay
// as they were. The copy is gone on return, so the result must not point into it.
VersionFile Parse(std::string text)
{
    return ParseVersionFile(text.data());
}

// Narrows the message character by character, which suits its plain ASCII text.
std::string ErrorOf(const VersionFile& file)
{
    return std::string(file.m_kErrorText.begin(), file.m_kErrorText.end());
}

struct ParseCase
{
    const char* m_acName;
    std::string m_kText;
    std::string m_kError;
};

TEST(VersionFileTest, ParseErrorsNameTheLine)
{
    const std::vector<ParseCase> cases = {
        {"empty", "", "Bad VersionFile! (short file) line 0"},
        {"three lines", "ArborVersionFile\r\nabc h/u\r\n1", "Bad VersionFile! (short file) line 3"},
        {"LF only", "ArborVersionFile\nabc h/u\n1\n\n\n", "Bad VersionFile! (no magic) line 0"},
        {"magic and blank", "ArborVersionFile \r\nabc h/u\r\n1\r\n\r\n\r\n", "Bad VersionFile! (no magic) line 0"},
        {"no space", "ArborVersionFile\r\n abc\r\n1\r\n\r\n\r\n", "Bad VersionFile! (no space) line 1"},
        {"no slash", "ArborVersionFile\r\nabc host\r\n1\r\n\r\n\r\n", "Bad VersionFile! (no slash) line 1"},
        {"unsafe updater name", "ArborVersionFile\r\nabc host/..\r\n1\r\n\r\n\r\n", "Bad VersionFile! (bad path) line 1"},
        {"update number", "ArborVersionFile\r\nabc h/u\r\nx1\r\n\r\n\r\n", "Bad VersionFile! (update number) line 2"},
        {"blank header", Head + "\r\n\r\n   \r\n", "Bad VersionFile! (no paket hash) line 7"},
        {"one field", Head + "\r\n\r\n\r\n\r\nhash\r\n", "Bad VersionFile! (no paket url) line 9"},
        {"open block at end", Head + Zeros + " h/p.gar\r\na.txt", "Bad VersionFile! (end of file) line 7"},
        {"parent path", Head + Zeros + " h/p.gar\r\n../x\r\n\r\n", "Bad VersionFile! (bad path) line 6"},
        {"absolute path", Head + Zeros + " h/p.gar\r\n/etc/x\r\n\r\n", "Bad VersionFile! (bad path) line 6"},
        {"backslash path", Head + Zeros + " h/p.gar\r\na\\..\\x\r\n\r\n", "Bad VersionFile! (bad path) line 6"},
        {"drive path", Head + Zeros + " h/p.gar\r\nc:x\r\n\r\n", "Bad VersionFile! (bad path) line 6"},
        {"packet name", Head + Zeros + " h/..\r\nx\r\n\r\n", "Bad VersionFile! (bad path) line 5"},
    };
    for (const ParseCase& test : cases)
    {
        const VersionFile file = Parse(test.m_kText);
        EXPECT_EQ(file.m_iFailed, 1) << test.m_acName;
        EXPECT_EQ(ErrorOf(file), test.m_kError) << test.m_acName;
    }
}

TEST(VersionFileTest, ReadsLinesFieldsAndBlocks)
{
    ScratchDirectory directory;
    // Declared after the scratch directory, so it is destroyed first and the process has left that
    // directory by then.
    WorkingDirectory inside(directory.GetPath());
    const VersionFile file = Parse("ArborVersionFile\r\nabc host:81/a b/up date.exe\r\n12x\r\nold.bin\r\nfree\r\n"
                                   "\r\n" +
                                   Zeros + "  h/one.gar 345 extra\r\na.txt\r\ndir/b.dll\r\n\r\n" + "F" + Zeros.substr(1) +
                                   " h/two.gar\r\nc.txt\r\n\r\n");
    ASSERT_EQ(file.m_iFailed, 0) << ErrorOf(file);
    EXPECT_EQ(file.m_kUpdaterHash, "abc");
    // Only the first space separates hash and URL; later ones belong to the URL. The updater's
    // name is what follows the last slash.
    EXPECT_EQ(file.m_kUpdaterUrl, "host:81/a b/up date.exe");
    EXPECT_EQ(file.m_kUpdaterName, "up date.exe");
    // Reading stops at the first character that is no digit, so "12x" gives 12, whereas "x1" is an
    // error above.
    EXPECT_EQ(file.m_uiUpdateNumber, 12u);
    EXPECT_EQ(file.m_kNextFile, "old.bin");
    // Missing files make a block needed even when its hash is all zeros.
    ASSERT_EQ(file.m_kNeededPackets.size(), 2u);
    // Two spaces separate the fields as well as one, and text after the size is ignored.
    EXPECT_EQ(file.m_kNeededPackets[0].m_iSize, 345);
    EXPECT_EQ(file.m_kNeededPackets[0].m_kFiles.size(), 2u);
    // The size is optional and reads as 0 when the header ends after the URL.
    EXPECT_EQ(file.m_kNeededPackets[1].m_iSize, 0);
    EXPECT_EQ(file.m_kNeededPackets[1].m_uiIndex, 1u);

    // A file without packets is valid, and so is update number 0.
    const VersionFile bare = Parse("ArborVersionFile\r\na h/u\r\n0\r\n\r\n");
    EXPECT_EQ(bare.m_iFailed, 0) << ErrorOf(bare);
    EXPECT_TRUE(bare.m_kNeededPackets.empty() && bare.m_kInstalledPackets.empty());
}

TEST(VersionFileTest, InstalledTestXorsFileDigestsAndNeedsEveryFile)
{
    ScratchDirectory directory;
    WorkingDirectory inside(directory.GetPath());
    directory.Write("a", std::string("alpha"));
    directory.Write("b", std::string("beta"));
    directory.Write("empty", std::string());
    unsigned char digest[32];
    // Copied into its own storage because the loop below XORs the second digest into it in place.
    std::memcpy(digest, SHA256Buffer("alpha", 5), 32);
    const unsigned char* beta = SHA256Buffer("beta", 4);
    for (int i = 0; i < 32; ++i)
        digest[i] ^= beta[i];
    const std::string hash = static_cast<const char*>(DigestToHex(digest));
    std::string upper = hash;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(c));

    // Parses a file with one block and tells whether its packet counted as installed. The last
    // line break adds the empty line that closes the block.
    const auto installed = [](const std::string& header, const std::string& files) {
        const VersionFile file = Parse(Head + header + " h/p.gar\r\n" + files + "\r\n");
        EXPECT_EQ(file.m_iFailed, 0) << ErrorOf(file);
        return file.m_kInstalledPackets.size() == 1;
    };
    EXPECT_TRUE(installed(hash, "a\r\nb\r\n"));
    // XOR does not depend on order, so neither does the result.
    EXPECT_TRUE(installed(hash, "b\r\na\r\n"));
    // An empty file adds nothing, as in the release's digest.
    EXPECT_TRUE(installed(hash, "a\r\nempty\r\nb\r\n"));
    // The hash is compared as text, so upper-case digits do not match.
    EXPECT_FALSE(installed(upper, "a\r\nb\r\n"));
    // The two present files still give the right hash; the missing one alone makes the packet
    // needed.
    EXPECT_FALSE(installed(hash, "a\r\nb\r\nmissing\r\n"));
    // Two equal files cancel out, but a missing one is never installed.
    EXPECT_FALSE(installed(Zeros, "missing\r\n"));
    // The empty file exists and adds nothing, so the combined digest stays all zeros and matches.
    EXPECT_TRUE(installed(Zeros, "empty\r\n"));
}

TEST(VersionFileTest, DigestLineGuardsTheTextAndNamesEachPacket)
{
    VersionFileContent content;
    content.m_kUpdaterHash = "abc";
    content.m_kUpdaterUrl = "h/u.exe";
    content.m_uiUpdateNumber = 3;
    content.m_kBlocks = {{Zeros.c_str(), "h/p.gar", 10, {"a", "b"}, std::string(64, 'a').c_str()},
                         {Zeros.c_str(), "h/q.gar", 20, {"c"}, std::string(64, 'b').c_str()}};
    const std::string text = WriteVersionFileText(content);
    const VersionFile file = Parse(text);
    ASSERT_EQ(file.m_iFailed, 0) << ErrorOf(file);
    ASSERT_EQ(file.m_kNeededPackets.size(), 2u);
    EXPECT_EQ(file.m_kNeededPackets[0].m_kFileHash, std::string(64, 'a').c_str());
    EXPECT_EQ(file.m_kNeededPackets[1].m_kFileHash, std::string(64, 'b').c_str());

    std::string changed = text;
    // Swaps one character for another, so the lines remain well formed and only the text digest
    // can reveal the change.
    changed[changed.find("a\r\nb")] = 'x';
    EXPECT_EQ(ErrorOf(Parse(changed)), "Bad VersionFile! (text digest) line 4");

    // The writer passes the malformed digest on, and the parser refuses it with a message of its
    // own.
    content.m_kBlocks[1].m_kFileHash = "short";
    EXPECT_EQ(ErrorOf(Parse(WriteVersionFileText(content))), "Bad VersionFile! (packet digests) line 4");
}

TEST(VersionFileTest, SafePathsStayInsideTheInstallation)
{
    // Dots are refused only when they make up a whole component, so "...x" passes.
    for (const char* path : {"a", "a/b.txt", "dir.exe/file", "a b/c", "...x"})
        EXPECT_TRUE(IsSafeInstallPath(path)) << path;
    // Besides "." and "..", empty components, backslashes, colons and line breaks are refused.
    for (const char* path : {"", "/etc/x", "../x", "a/../x", "a/./x", ".", "a\\..\\x", "c:x", "a//b", "a/", "a\nb"})
        EXPECT_FALSE(IsSafeInstallPath(path)) << path;
    // The longest accepted path here has 259 + 2 = 261 characters; one more is refused.
    EXPECT_TRUE(IsSafeInstallPath((std::string(259, 'd') + "/f").c_str()));
    EXPECT_FALSE(IsSafeInstallPath((std::string(260, 'd') + "/f").c_str()));
    // A file name must be a single component, so a slash rules it out.
    EXPECT_FALSE(IsSafeFileName("a/b"));
}

}  // namespace
