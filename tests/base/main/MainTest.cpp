#include "base/log/Log.h"
#include "base/watchdog/ArgumentVector.h"
#include "base/watchdog/WinWatchdogServer.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/Clock.h"
#include "platform/os/DescriptorIo.h"
#include "tests/base/watchdog/ChildTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace WatchdogTest;
using Arguments = std::vector<std::string>;

const std::string kMainChild = MAIN_CHILD;
const std::string kMagicChild = MAIN_CHILD_MAGIC;
// MD5 of the bytes 0B AD C0 DE, the magic value the magic child is built with.
const std::string kRightMagic = "88a36ac32e95a14aac8eafe92c2e6bc7";

// The value of the log line "key=value" (the last such line), or "<none>".
std::string LoggedValue(const std::string& log, const std::string& key)
{
    const std::string marker = "||" + key + "=";
    const size_t at = log.rfind(marker);
    if (at == std::string::npos)
        return "<none>";
    const size_t start = at + marker.size();
    return log.substr(start, log.find('\n', start) - start);
}

// Runs helper programs of Main in a directory of their own, with their
// single-instance lock in a runtime directory of their own.
class MainProcess : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(m_kDirectory / "run");
        std::filesystem::permissions(m_kDirectory / "run", std::filesystem::perms::owner_all);
        std::filesystem::create_directory(WorkDirectory());
        m_kEnvironment = {"XDG_RUNTIME_DIR=" + (m_kDirectory / "run")};
    }

    // Has a blank, so that quoting of the command line is exercised.
    std::string WorkDirectory() const { return m_kDirectory / "work dir"; }
    std::string GameLog() const { return ReadLog(WorkDirectory() + "/game.log"); }

    Os::ChildStatus RunDirectly(const std::string& program, const Arguments& arguments)
    {
        Os::ChildProcess child;
        Arguments argv{program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        EXPECT_EQ(child.Start(program, argv, m_kEnvironment, {}), 0);
        return child.Wait();
    }

    ScratchDirectory m_kDirectory;
    std::vector<std::string> m_kEnvironment;
};

struct CommandLineCase
{
    const std::string* Program;
    Arguments Options;  // after "-wdir <work dir>"
    bool Whole;         // the main function gets the whole command line, else the path alone
};

TEST_F(MainProcess, MagicDecidesWhetherTheMainFunctionGetsTheOptions)
{
    const std::vector<CommandLineCase> cases{
        {&kMainChild, {"-x", "1"}, true},
        {&kMagicChild, {"-x", "1"}, true},
        {&kMagicChild, {"-magic", kRightMagic, "-x", "two words"}, true},
        {&kMagicChild, {"-magic", "0123456789abcdef0123456789abcdef", "-x", "1"}, false},
        {&kMagicChild, {"-magic", "88A36AC32E95A14AAC8EAFE92C2E6BC7"}, false},
        {&kMagicChild, {"-magic", kRightMagic + "0"}, false},
#if !MAIN_MAGIC_CONFIGURED
        // The build sets no magic value: no value is right.
        {&kMainChild, {"-magic", kRightMagic, "-x", "1"}, false},
        {&kMainChild, {"-magic", "00000000000000000000000000000000"}, false},
#endif
    };
    for (const CommandLineCase& entry : cases)
    {
        std::filesystem::remove(WorkDirectory() + "/game.log");
        Arguments arguments{"-wdir", WorkDirectory()};
        arguments.insert(arguments.end(), entry.Options.begin(), entry.Options.end());
        const Os::ChildStatus status = RunDirectly(*entry.Program, arguments);
        EXPECT_EQ(status.State, Os::ChildStatus::Exited);
        EXPECT_EQ(status.Value, 0);

        // "wdir" made the relative log name resolve in the work directory.
        Arguments whole{*entry.Program};
        whole.insert(whole.end(), arguments.begin(), arguments.end());
        const std::string expected = entry.Whole ? std::string(JoinArguments(whole)) : *entry.Program;
        EXPECT_EQ(LoggedValue(GameLog(), "commandline"), expected) << JoinArguments(whole);
    }
}

TEST_F(MainProcess, AProgramStartedWithoutAServerMakesNoClient)
{
    // Unmarked, and marked with descriptors that are not open: either way no
    // server started it, so it makes its own server and waits for nothing.
    for (bool marked : {false, true})
    {
        if (marked)
            m_kEnvironment.push_back(std::string(Wm3::WinWatchdogServer::kLinkVariable) + "=40,41");
        const Os::ChildStatus status = RunDirectly(kMainChild, {"-wdir", WorkDirectory()});
        EXPECT_EQ(status.State, Os::ChildStatus::Exited);
        const std::string log = GameLog();
        EXPECT_EQ(LoggedValue(log, "server"), "1");
        EXPECT_EQ(LoggedValue(log, "versionhash"), "");
    }
}

TEST_F(MainProcess, ASecondInstanceRunsOnlyWithMultistart)
{
    Os::FileDescriptor inputRead, inputWrite, outputRead, outputWrite;
    ASSERT_TRUE(Os::CreatePipe(inputRead, inputWrite));
    ASSERT_TRUE(Os::CreatePipe(outputRead, outputWrite));
    Os::ChildProcess first;
    ASSERT_EQ(first.Start(kMainChild, {kMainChild, "-wdir", WorkDirectory(), "-mode", "hold"}, m_kEnvironment,
                          {{inputRead.Get(), 0}, {outputWrite.Get(), 1}}),
              0);
    inputRead.Reset();
    outputWrite.Reset();
    ASSERT_TRUE(Os::WaitReadable(outputRead.Get(), 20000));
    char running[8] = {};
    size_t count = 0;
    ASSERT_EQ(Os::ReadAvailable(outputRead.Get(), running, sizeof(running), count), Os::ReadStatus::Data);
    EXPECT_EQ(std::string(running, count), "running\n");

    // The refused instance does not touch the running one's log.
    const std::string logBefore = ReadFile(WorkDirectory() + "/game.log");
    const Os::ChildStatus refused = RunDirectly(kMainChild, {"-wdir", WorkDirectory()});
    EXPECT_EQ(refused.State, Os::ChildStatus::Exited);
    EXPECT_EQ(refused.Value, 17);
    EXPECT_EQ(ReadFile(WorkDirectory() + "/game.log"), logBefore);

    const Os::ChildStatus second = RunDirectly(kMainChild, {"-wdir", WorkDirectory(), "-multistart", "1"});
    EXPECT_EQ(second.State, Os::ChildStatus::Exited);
    EXPECT_EQ(second.Value, 0);

    inputWrite.Reset();
    const Os::ChildStatus ended = first.Wait();
    EXPECT_EQ(ended.State, Os::ChildStatus::Exited);
    EXPECT_EQ(ended.Value, 0);

    // Once the first has ended, the lock is free again.
    EXPECT_EQ(RunDirectly(kMainChild, {"-wdir", WorkDirectory()}).Value, 0);
}

TEST_F(MainProcess, ACrashIsReportedInTheLogAndEndsTheProcessByItsSignal)
{
    const Os::ChildStatus status = RunDirectly(kMainChild, {"-wdir", WorkDirectory(), "-mode", "crash"});
    EXPECT_EQ(status.State, Os::ChildStatus::Signaled);
    EXPECT_EQ(status.Value, SIGSEGV);
    const std::string log = GameLog();
    EXPECT_NE(log.find("||UNCAUGHT EXCEPTION, exception code=C0000005, address="), std::string::npos) << log;
    EXPECT_NE(log.find("*** CallStack:\n"), std::string::npos);
    EXPECT_NE(log.find("\n  Fault Occured At $ADDRESS:"), std::string::npos);
    EXPECT_NE(log.find("***  0 called from $ADDRESS:"), std::string::npos) << log;
    EXPECT_NE(log.find("************************************************************\n"), std::string::npos);
}

}  // namespace
