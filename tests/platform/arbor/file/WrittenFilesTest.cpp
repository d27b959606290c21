/*
 * Checks the two ways of handling written files: replacing a file as a whole, and moving a file
 * aside under a dated name. Both are judged by what is left in the scratch directory afterwards,
 * including names, contents and permissions, and by the log line on failure.
 */
#include "platform/arbor/file/WrittenFiles.h"

#include "tests/support/ScratchDirectoryTest.h"
#include "tests/support/LogCapture.h"
#include "base/log/LogClock.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Wm3::KeepFileAside;
using Wm3::String;
using Wm3::WriteFileAtomically;

// The mask drops the file type bits and keeps the permissions. A failed stat gives 0, which can't
// be mistaken for the expected 0600.
unsigned int ModeOf(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

using WrittenFilesTest = ScratchDirectoryTest;

TEST_F(WrittenFilesTest, AtomicWriteReplacesTheWholeFileAndLeavesItOwnerOnly)
{
    // The old content is longer, so writing over it in place would leave a tail behind. The wider
    // mode set next shows that the new file does not inherit it.
    const std::string path = Write("ProfileConfig.xml", "old content that is longer than the new one");
    ::chmod(path.c_str(), 0644);
    const std::string content = "new";
    ASSERT_TRUE(WriteFileAtomically(path.c_str(), content.data(), content.size()));
    EXPECT_EQ(Read(path), content);
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ListNames(), std::vector<std::string>{"ProfileConfig.xml"});
}

TEST_F(WrittenFilesTest, FailedWritesLeaveTheTargetAndNoTemporaryFile)
{
    // Covers two failures: a target whose directory is missing, and a target that is itself a
    // directory with something in it, which a file can't replace.
    std::filesystem::create_directories(PathOf("taken/inner"));
    const std::vector<std::string> targets = {PathOf("missing/ProfileConfig.xml"), PathOf("taken")};
    for (const std::string& target : targets)
    {
        LogCapture log;
        EXPECT_FALSE(WriteFileAtomically(target.c_str(), "x", 1)) << target;
        EXPECT_TRUE(log.Contains("could not write")) << target;
    }
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("taken/inner")));
    EXPECT_EQ(ListNames(), std::vector<std::string>{"taken"});
}

TEST_F(WrittenFilesTest, FilesKeptAsideCarryTheTimeAndNeverReplaceAnEarlierBackup)
{
    // The clock stands still, so both files are kept in the same second and the second name needs
    // the suffix "-2". The stamp 20070315090507 comes from the first of the two times.
    Wm3::FixLogClock({2007, 3, 15, 9, 5, 7}, {2007, 3, 15, 10, 5, 7});
    const std::string path = Write("ProfileConfig.xml", "first");
    String first;
    String second;
    ASSERT_TRUE(KeepFileAside(path.c_str(), first));
    Write("ProfileConfig.xml", "second");
    ASSERT_TRUE(KeepFileAside(path.c_str(), second));
    Wm3::ReleaseLogClock();

    EXPECT_EQ(std::string(first), path + ".bad-20070315090507");
    EXPECT_EQ(std::string(second), path + ".bad-20070315090507-2");
    EXPECT_EQ(Read(std::string(first)), "first");
    EXPECT_EQ(Read(std::string(second)), "second");
    EXPECT_FALSE(std::filesystem::exists(path));

    // The file was moved away by the second call, so there is nothing left to keep.
    LogCapture log;
    String none;
    EXPECT_FALSE(KeepFileAside(path.c_str(), none));
    EXPECT_TRUE(log.Contains("could not keep"));
}

}  // namespace
