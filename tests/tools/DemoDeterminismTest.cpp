/*
 * Runs the demo generator twice as a child process, each time into its own scratch tree, and
 * compares the two trees by file list and stored bytes. The first tree's installed half is then
 * compared with the copy the build made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/ChildProcess.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tools/DemoInstallation.h"

namespace {

int RunGenerator(const std::string& rkInstalled, const std::string& rkPlain)
{
    Os::ChildProcess kChild;
    if (kChild.Start(MAKE_DEMO, {MAKE_DEMO, rkInstalled, rkPlain}, {}, {}) != 0)
        return -1;
    const Os::ChildStatus kStatus = kChild.Wait();
    // A normal exit hands back its code. Another ending gives 1000 plus its value, so a value of 0
    // there becomes 1000 and cannot pass for success.
    return kStatus.State == Os::ChildStatus::Exited ? kStatus.Value : 1000 + kStatus.Value;
}

void ExpectSameFiles(const std::string& rkFirst, const std::string& rkSecond)
{
    const std::vector<std::string> kFiles = ListFiles(rkFirst);
    // The loop walks only the first list, so a file found only in the second tree has to be caught
    // here.
    ASSERT_EQ(ListFiles(rkSecond), kFiles);
    for (const std::string& rkPath : kFiles)
        EXPECT_TRUE(ReadStoredFile(rkFirst + "/" + rkPath) == ReadStoredFile(rkSecond + "/" + rkPath)) << rkPath;
}

TEST(DemoDeterminism, EveryRunOfTheGeneratorWritesTheSameBytes)
{
    ScratchDirectory kScratch;
    ASSERT_EQ(RunGenerator(kScratch / "a/installed", kScratch / "a/plain"), 0);
    ASSERT_EQ(RunGenerator(kScratch / "b/installed", kScratch / "b/plain"), 0);
    ExpectSameFiles(kScratch / "a/installed", kScratch / "b/installed");
    ExpectSameFiles(kScratch / "a/plain", kScratch / "b/plain");
    // And the same as the build's own run.
    ExpectSameFiles(kScratch / "a/installed", GetInstalledDirectory());
}

}  // namespace
