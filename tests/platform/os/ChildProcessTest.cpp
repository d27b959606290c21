/*
 * Runs small system programs through Os::ChildProcess and checks what comes back: the final
 * status, the error of a failed start, the inherited descriptors and the environment. Output is
 * collected over pipes whose child ends are mapped onto descriptors 0 and 1. In such a test the
 * parent closes its copies of the child's ends after Start, reads to the end of file, and only
 * then waits for the child.
 */
#include "platform/os/ChildProcess.h"

#include "platform/os/DescriptorIo.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Arguments = std::vector<std::string>;

// Everything the child writes on its standard output, with status.
std::string RunCapturing(const std::string& path, const Arguments& arguments,
                         const std::vector<std::string>& environment, Os::ChildStatus& status)
{
    Os::FileDescriptor readEnd, writeEnd;
    EXPECT_TRUE(Os::CreatePipe(readEnd, writeEnd));
    Os::ChildProcess child;
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function returning
    // a string cannot do.
    EXPECT_EQ(child.Start(path, arguments, environment, {{writeEnd.Get(), 1}}), 0);
    // A pipe reports its end only when no write end is open, so with this copy left open the loop
    // below would never finish.
    writeEnd.Reset();
    std::string output;
    char buffer[4096];
    size_t count = 0;
    // Reading comes before Wait because a child with more output than the pipe holds blocks until
    // someone reads, and would never exit.
    while (Os::ReadAvailable(readEnd.Get(), buffer, sizeof(buffer), count) == Os::ReadStatus::Data)
        output.append(buffer, count);
    status = child.Wait();
    return output;
}

TEST(ChildProcess, ReportsHowTheChildEnded)
{
    struct Case
    {
        Arguments Argv;
        Os::ChildStatus::Kind State;
        int Value;
    };
    // ls exits with 2 when it cannot access an entry named on its command line, so the third case
    // tells the real exit value from a mere success or failure flag.
    const std::vector<Case> cases{
        {{"/bin/true"}, Os::ChildStatus::Exited, 0},
        {{"/bin/false"}, Os::ChildStatus::Exited, 1},
        {{"/bin/ls", "/nonexistent/entry"}, Os::ChildStatus::Exited, 2},
    };
    for (const Case& entry : cases)
    {
        Os::ChildProcess child;
        ASSERT_EQ(child.Start(entry.Argv[0], entry.Argv, {}, {}), 0);
        const Os::ChildStatus status = child.Wait();
        EXPECT_EQ(status.State, entry.State) << entry.Argv[0];
        EXPECT_EQ(status.Value, entry.Value) << entry.Argv[0];
        // The final status stays.
        EXPECT_EQ(child.Poll().State, entry.State);
    }

    Os::ChildProcess sleeper;
    ASSERT_EQ(sleeper.Start("/bin/sleep", {"sleep", "30"}, {}, {}), 0);
    // The child sleeps for 30 seconds, so it is still running here and ends by the signal below,
    // not by itself.
    EXPECT_EQ(sleeper.Poll().State, Os::ChildStatus::Running);
    ASSERT_EQ(::kill(sleeper.GetId(), SIGKILL), 0);
    const Os::ChildStatus killed = sleeper.Wait();
    EXPECT_EQ(killed.State, Os::ChildStatus::Signaled);
    EXPECT_EQ(killed.Value, SIGKILL);
}

TEST(ChildProcess, ProgramsAreNeverLookedUpOnTheSearchPath)
{
    ScratchDirectory directory;
    std::filesystem::copy_file("/bin/true", directory / "program");
    // The current directory belongs to the whole process, so it is kept here and set back at the
    // end of the test.
    const std::string previous = std::filesystem::current_path();
    ASSERT_EQ(::chdir(directory.GetPath().c_str()), 0);

    struct Case
    {
        const char* Path;
        int Error;
    };
    // "true" exists in /bin but not in the scratch directory, so ENOENT shows that no search took
    // place. "program" has no slash either, yet starts because it lies in the current directory.
    const std::vector<Case> cases{{"true", ENOENT}, {"/nonexistent/true", ENOENT}, {"program", 0}, {"", EINVAL}};
    for (const Case& entry : cases)
    {
        Os::ChildProcess child;
        // Start returns 0 or an errno value, and the child counts as started only in the first
        // case.
        EXPECT_EQ(child.Start(entry.Path, {entry.Path}, {}, {}), entry.Error) << entry.Path;
        EXPECT_EQ(child.IsStarted(), entry.Error == 0);
        if (child.IsStarted())
        {
            EXPECT_EQ(child.Wait().Value, 0);
        }
    }
    Os::ChildProcess directoryChild;
    // The path exists but is a directory, which cannot be executed: EACCES and not ENOENT.
    EXPECT_EQ(directoryChild.Start(directory.GetPath(), {"x"}, {}, {}), EACCES);
    ASSERT_EQ(::chdir(previous.c_str()), 0);
}

TEST(ChildProcess, TheChildGetsTheMappedDescriptorsAndNoOthers)
{
    // A descriptor without close-on-exec that the child must not inherit.
    const int leaked = ::dup2(0, 50);
    // dup2 returns the number asked for, or -1 on failure; without descriptor 50 open the listing
    // below would prove nothing.
    ASSERT_EQ(leaked, 50);
    Os::ChildStatus status;
    const std::string listing = RunCapturing("/bin/ls", {"ls", "/proc/self/fd"}, {}, status);
    ::close(leaked);
    EXPECT_EQ(status.Value, 0);
    // 0 to 2, and the directory ls itself opened to list.
    EXPECT_EQ(listing, "0\n1\n2\n3\n");
}

TEST(ChildProcess, PipesReachTheChildsStandardDescriptors)
{
    Os::FileDescriptor inRead, inWrite, outRead, outWrite;
    ASSERT_TRUE(Os::CreatePipe(inRead, inWrite));
    ASSERT_TRUE(Os::CreatePipe(outRead, outWrite));
    Os::ChildProcess cat;
    // Mapping onto each other's numbers must not clobber a source.
    ASSERT_EQ(cat.Start("/bin/cat", {"cat"}, {}, {{inRead.Get(), 0}, {outWrite.Get(), 1}}), 0);
    inRead.Reset();
    // Once this copy is closed, cat holds the only write end of its output, so its exit ends the
    // read loop.
    outWrite.Reset();
    const std::string text = "one line\nand another\n";
    // The text is far smaller than a pipe's buffer, so it can be written whole before anything
    // reads the echo.
    ASSERT_TRUE(Os::WriteAll(inWrite.Get(), text.data(), text.size(), 1000));
    // This gives cat the end of its input; without it cat would keep waiting and neither the loop
    // nor Wait would return.
    inWrite.Reset();
    std::string echoed;
    char buffer[256];
    size_t count = 0;
    while (Os::ReadAvailable(outRead.Get(), buffer, sizeof(buffer), count) == Os::ReadStatus::Data)
        echoed.append(buffer, count);
    EXPECT_EQ(echoed, text);
    EXPECT_EQ(cat.Wait().Value, 0);
}

TEST(ChildProcess, TheEnvironmentIsOursWithTheAdditions)
{
    ::setenv("BX_OS_TEST_KEPT", "kept", 1);
    ::setenv("BX_OS_TEST_REPLACED", "old", 1);
    Os::ChildStatus status;
    const std::string environment =
        RunCapturing("/usr/bin/env", {"env"}, {"BX_OS_TEST_REPLACED=new", "BX_OS_TEST_ADDED=added"}, status);
    EXPECT_NE(environment.find("BX_OS_TEST_KEPT=kept\n"), std::string::npos);
    EXPECT_NE(environment.find("BX_OS_TEST_REPLACED=new\n"), std::string::npos);
    // The old value must be gone: an entry merely appended would leave the variable in the list
    // twice.
    EXPECT_EQ(environment.find("BX_OS_TEST_REPLACED=old"), std::string::npos);
    EXPECT_NE(environment.find("BX_OS_TEST_ADDED=added\n"), std::string::npos);
}

}  // namespace
