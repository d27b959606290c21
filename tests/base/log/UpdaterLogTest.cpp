/*
 * Checks updater.log byte for byte: two writes by this process accumulate, while a write by a
 * newly spawned process leaves just its own line.
 */
#include "LogTestSupport.h"

#include "base/log/UpdaterLog.h"

#include <regex>
#include <spawn.h>
#include <sys/wait.h>

namespace {

using UpdaterLogTest = LogFileFixture;

int RunChild(const char* text)
{
    const char* argv[] = {BX_UPDATER_LOG_CHILD, text, nullptr};
    pid_t child = 0;
    // The child inherits the working directory, so it writes to the same updater.log.
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

}  // namespace

TEST_F(UpdaterLogTest, LinesOfOneProcessAccumulateAndANewProcessStartsAnew)
{
    WriteUpdaterLog("first");
    WriteUpdaterLogW(u"second caf\u00E9 \u4E2D");
    EXPECT_EQ(ReadBytes("updater.log"), "03/15/07 10:05:07 first\r\n03/15/07 10:05:07 second caf\xE9 ?\r\n");

    ASSERT_EQ(RunChild("child line"), 0);
    const std::string child = ReadBytes("updater.log");
    // The fixed clock does not reach the child, so only the shape of its time stamp is checked.
    // regex_match spans the whole file, so a surviving earlier line would fail.
    EXPECT_TRUE(std::regex_match(child, std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d child line\r\n)"))) << child;
}
