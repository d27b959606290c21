/*
 * Tests what opening the log does to an existing file: the last two runs stay, older runs move to
 * an archive named by date, and lines before the first run are dropped. A run begins at text
 * containing "Starting System". The tests write an old log or produce one by logging, open it
 * again, and compare both files as UTF-16 text. Further tests cover failures, where the old log
 * must stay as it was, and two processes sharing one log.
 */
#include "LogTestSupport.h"

#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

using LogFileTest = LogFileFixture;

const std::u16string BOM = u"\uFEFF";
// Expected lines carry this fixed stamp, and its first eight digits are the archive's name, so the
// two constants have to change together.
const std::u16string STAMP = u"20070315090507";
const char ARCHIVE[] = "20070315.log";

// Builds one run of two lines: for A, "Starting System A" and then "A works". Only the first holds
// the marker, so the second shows that a run is moved as a whole.
std::u16string RunLines(const char16_t* name)
{
    return STAMP + u"||Starting System " + name + u"\r\n" + STAMP + u"||" + name + u" works\r\n";
}

// Lists the current directory. A set makes the comparison independent of the order in which
// entries are found.
std::set<std::string> DirectoryNames()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

TEST_F(LogFileTest, ThreeRunsKeepTheLastTwo)
{
    // Opening for run 3 finds two runs and archives nothing. The fourth opening finds three, so
    // run 1 goes to the archive.
    for (int run = 1; run <= 3; ++run)
    {
        ASSERT_TRUE(OpenLogFile("game.log"));
        Wm3::LogInfo("Starting System");
        Wm3::LogInfo("run %d", run);
        CloseLogFile();
    }
    ::chmod("game.log", 0640);

    ASSERT_TRUE(OpenLogFile("game.log"));
    // This line has no marker, so it counts as part of run 3 and follows it in the file.
    Wm3::LogInfo("fourth");
    CloseLogFile();

    const std::u16string start = STAMP + u"||Starting System\r\n";
    EXPECT_EQ(ReadUtf16("game.log"), BOM + start + STAMP + u"||run 2\r\n" + start + STAMP +
                                         u"||run 3\r\n" + STAMP + u"||fourth\r\n");
    EXPECT_EQ(ReadUtf16(ARCHIVE), BOM + start + STAMP + u"||run 1\r\n");
    // Nothing else may remain in the directory, such as a helper file from the rotation.
    EXPECT_EQ(DirectoryNames(), (std::set<std::string>{"game.log", ARCHIVE}));
    struct stat status = {};
    ASSERT_EQ(::stat("game.log", &status), 0);
    // The permissions set before the last opening must survive the rewriting of the log.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(LogFileTest, RotationKeepsTheLastTwoRunsAndArchivesOlderOnes)
{
    // The marker has 15 characters and starts at 1015, so the first piece of 1023 ends after
    // "Starting". Neither piece holds the whole marker, and the log counts as two runs with
    // nothing to archive.
    const std::u16string longStraddling =
        std::u16string(1015, u'x') + u"Starting System" + std::u16string(500, u'y') + u"\r\n";
    // Here the marker lies at 1500, inside the second piece. The run therefore starts at character
    // 1023, and the part of the line before it stays with the previous run.
    const std::u16string longLate =
        std::u16string(1500, u'x') + u"Starting System" + std::u16string(500, u'y') + u"\r\n";
    // Fragments of the marker, none of them complete, so these lines stay with run A and are
    // archived with it.
    const std::u16string shortLines = u"Starting Syste\r\nSystem\r\nStarting\r\n";
    struct Case
    {
        const char* what;
        std::u16string oldLog;
        std::u16string log;      // without the byte-order mark
        std::u16string archive;  // empty: no archive is made
    };
    // Lines before the first run reach neither file, so a log without a marker ends up empty apart
    // from its byte-order mark. In the case where that mark counts, it makes up the first piece of
    // 1023 together with 1022 letters; the marker then opens the second piece and is seen whole,
    // while the letters are dropped.
    const std::vector<Case> cases = {
        {"three runs", BOM + u"before any run\r\n" + RunLines(u"A") + RunLines(u"B") + RunLines(u"C"), RunLines(u"B") + RunLines(u"C"),
         RunLines(u"A")},
        {"four runs, archived in order", BOM + RunLines(u"A") + RunLines(u"B") + RunLines(u"C") + RunLines(u"D"),
         RunLines(u"C") + RunLines(u"D"), RunLines(u"A") + RunLines(u"B")},
        {"two runs, lines before them dropped", BOM + u"lost\r\nlost too\r\n" + RunLines(u"A") + RunLines(u"B"),
         RunLines(u"A") + RunLines(u"B"), u""},
        {"no run line", BOM + u"a\r\nb\r\nc", u"", u""},
        {"empty file", u"", u"", u""},
        {"short lines never start a run", BOM + RunLines(u"A") + shortLines + RunLines(u"B") + RunLines(u"C"),
         RunLines(u"B") + RunLines(u"C"), RunLines(u"A") + shortLines},
        // The old log is read in pieces of at most 1023 characters: a marker
        // split between two pieces is not seen, and a piece of a long line
        // that holds one starts a run in the middle of the line.
        {"marker across the 1023rd character", BOM + RunLines(u"A") + RunLines(u"B") + longStraddling,
         RunLines(u"A") + RunLines(u"B") + longStraddling, u""},
        {"marker late in a long line", BOM + RunLines(u"A") + u"x\r\n" + longLate + RunLines(u"C"),
         longLate.substr(1023) + RunLines(u"C"), RunLines(u"A") + u"x\r\n" + longLate.substr(0, 1023)},
        {"the byte-order mark counts in the first piece", BOM + std::u16string(1022, u'x') + u"Starting System\r\n",
         u"Starting System\r\n", u""},
        {"marks at line starts removed", BOM + RunLines(u"A") + BOM + BOM + RunLines(u"B") + BOM + u"tail\r\n",
         RunLines(u"A") + RunLines(u"B") + u"tail\r\n", u""},
        {"last line without line end", BOM + RunLines(u"A") + RunLines(u"B") + u"cut", RunLines(u"A") + RunLines(u"B") + u"cut", u""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An archive left by the previous case would be appended to and spoil the comparison.
        std::filesystem::remove(ARCHIVE);
        WriteUtf16("game.log", c.oldLog);
        ASSERT_TRUE(OpenLogFile("game.log"));
        CloseLogFile();
        // The log starts with exactly one mark, even when the old file was empty and had none.
        EXPECT_EQ(ReadUtf16("game.log"), BOM + c.log);
        if (c.archive.empty())
            EXPECT_FALSE(std::filesystem::exists(ARCHIVE));
        else
            EXPECT_EQ(ReadUtf16(ARCHIVE), BOM + c.archive);
    }
}

TEST_F(LogFileTest, AnExistingArchiveIsAppendedToWithoutASecondMark)
{
    WriteUtf16(ARCHIVE, BOM + u"earlier\r\n");
    // Three runs are needed, because two would leave the archive alone.
    WriteUtf16("game.log", BOM + RunLines(u"A") + RunLines(u"B") + RunLines(u"C"));
    ASSERT_TRUE(OpenLogFile("game.log"));
    EXPECT_EQ(ReadUtf16(ARCHIVE), BOM + u"earlier\r\n" + RunLines(u"A"));
}

TEST_F(LogFileTest, AnArchiveThatCannotBeWrittenLeavesTheLogUntouchedAndUnopened)
{
    // A directory under the archive's name makes opening it for writing fail.
    ASSERT_TRUE(std::filesystem::create_directory(ARCHIVE));
    const std::u16string old = BOM + RunLines(u"A") + RunLines(u"B") + RunLines(u"C");
    WriteUtf16("game.log", old);
    EXPECT_FALSE(OpenLogFile("game.log"));
    // After the failed opening no log is open, so this line must not reach the old file.
    Wm3::LogError("not written");
    EXPECT_EQ(ReadUtf16("game.log"), old);
}

TEST_F(LogFileTest, ALogThatCannotBeCreatedGivesFalse)
{
    EXPECT_FALSE(OpenLogFile("no-such-directory/game.log"));
    EXPECT_FALSE(OpenLogFile(nullptr));
}

// A watching program keeps its log open while its check run, a second
// process, opens the same log: the watcher's later lines stay in the file.
TEST_F(LogFileTest, AWatcherKeepsWritingAfterACheckRunOpensTheSameLog)
{
    ASSERT_TRUE(OpenLogFile("watchdog.log"));
    // No marker is logged, so the check run's opening drops this line as text before the first
    // run; it is absent from the expected result.
    Wm3::LogInfo("watcher before");

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // The child must leave through _exit, or it would go on running the parent's tests. It hands
    // its result back as the exit code, because a failure recorded in the child would not reach
    // the parent.
    if (child == 0)
    {
        const bool opened = OpenLogFile("watchdog.log");
        Wm3::LogInfo("check run");
        CloseLogFile();
        ::_exit(opened ? 0 : 1);
    }
    int status = 0;
    // Waiting fixes the order: the check run has finished writing before the watcher logs again.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Wm3::LogInfo("watcher after");
    // The watcher's line appears under this name only if the check run kept the same file; had it
    // put a new one in its place, the watcher's open handle would still write to the old one.
    EXPECT_EQ(ReadUtf16("watchdog.log"), BOM + STAMP + u"||check run\r\n" + STAMP + u"||watcher after\r\n");
}
