/*
 * Runs the Main helper program as a watched child and checks what passes between it and its
 * server: parameters, console lines, crash codes and requests. In the fixture tests a real server
 * starts the child and has to be polled for anything to move, and results are read from the two
 * logs and the shared exit records. The last test replaces the server with two bare pipes, so that
 * it can choose when, and whether, to answer.
 */
#include "base/log/Log.h"
#include "base/watchdog/ArgumentVector.h"
#include "base/watchdog/WinWatchdogServer.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/Clock.h"
#include "platform/os/DescriptorIo.h"
#include "tests/base/watchdog/ChildTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace WatchdogTest;

const std::string kMainChild = MAIN_CHILD;
const char* const kHash = "0123456789abcdef0123456789abcdef";

// A server with its watchdog.log, watching the Main helper program.
class WatchedMain : public testing::Test
{
protected:
    void SetUp() override
    {
        // The records are shared by the tests of this process, so those of an earlier test must go
        // first.
        ExitRecords().clear();
        std::filesystem::create_directory(m_kDirectory / "run");
        std::filesystem::permissions(m_kDirectory / "run", std::filesystem::perms::owner_all);
        std::filesystem::create_directory(WorkDirectory());
        ::setenv("XDG_RUNTIME_DIR", (m_kDirectory / "run").c_str(), 1);
        ASSERT_TRUE(OpenLogFile((m_kDirectory / "watchdog.log").c_str()));
        // RecordExit fills the records that ExitRecords returns. The log is opened before this, so
        // that it can take whatever the server writes from its start on.
        m_kServer.Start("server", "", &RecordExit);
    }

    void TearDown() override { CloseLogFile(); }

    void RunWatched(const char* commandLine)
    {
        // The child asks for this parameter as it starts, so it has to be set before Execute. The
        // -wdir option goes the other way, as a real argument of the process, and JoinArguments
        // quotes its path because of the blank in it.
        m_kServer.SetParameter("commandline", commandLine);
        ASSERT_TRUE(m_kServer.Execute("game", kMainChild.c_str(), JoinArguments({"-wdir", WorkDirectory()}),
                                      "game.log"));
        ASSERT_TRUE(PollUntilIdle(m_kServer));
    }

    std::string WorkDirectory() const { return m_kDirectory / "work dir"; }
    std::string GameLog() const { return ReadLog(WorkDirectory() + "/game.log"); }
    std::string ServerLog() const { return ReadLog(m_kDirectory / "watchdog.log"); }

    ScratchDirectory m_kDirectory;
    Wm3::WinWatchdogServer m_kServer;
};

TEST_F(WatchedMain, TheChildGetsTheVersionhashAndCommandlineTheServerSet)
{
    m_kServer.SetParameter("versionhash", kHash);
    RunWatched("-mode report -x \"two words\"");
    // The child sends these lines with LogToConsole, and they arrive in the server's log, not in
    // its own.
    const std::string log = ServerLog();
    EXPECT_NE(log.find("||child versionhash=" + std::string(kHash) + "\n"), std::string::npos) << log;
    // The program path, a blank and the parameter: the child's own options
    // (its -wdir) are not among them.
    EXPECT_NE(log.find("||child commandline=" + kMainChild + " -mode report -x \"two words\"\n"), std::string::npos)
        << log;
    EXPECT_NE(GameLog().find("||server=0\n"), std::string::npos);
    // A child that ends normally with 0 leaves no exit record.
    EXPECT_TRUE(ExitRecords().empty());
}

TEST_F(WatchedMain, ACrashingChildHandsTheServerItsFullCrashCode)
{
    RunWatched("-mode crash");
    ASSERT_EQ(ExitRecords().size(), 1u);
    // The code is compared as a full int below, which is more than the eight bits that an ordinary
    // exit status carries.
    const int code = ExitRecords()[0].Code;
    EXPECT_EQ(ExitRecords()[0].Extra, "game.log");

    const std::string log = GameLog();
    const std::string marker = "UNCAUGHT EXCEPTION, exception code=C0000005, address=";
    const size_t at = log.find(marker);
    ASSERT_NE(at, std::string::npos) << log;
    // The log gives the address as 16 hexadecimal digits, hence the 64-bit parse.
    const unsigned long long address = std::stoull(log.substr(at + marker.size(), 16), nullptr, 16);
    // The code is the low 32 bits of the address with bit 27 set. An address of 0000555512345678
    // would give 12345678 | 08000000 = 1A345678.
    EXPECT_EQ(code, static_cast<int>(static_cast<unsigned int>(address) | 0x08000000u));
    EXPECT_NE(code & 0x08000000, 0);
}

TEST_F(WatchedMain, AWatchedChildAnswersServerRequestsWithItsConsoleCommands)
{
    m_kServer.SetParameter("commandline", "-mode serve");
    ASSERT_TRUE(m_kServer.Execute("game", kMainChild.c_str(), JoinArguments({"-wdir", WorkDirectory()}), ""));
    const std::int64_t started = Os::MonotonicMilliseconds();
    // The child sets "ready" once its tree is in place, and a request sent before that could find
    // no root. The server sees the change only while it is polled. The wait ends after 20 seconds
    // even without it.
    for (Wm3::String ready; ready != "1" && Os::MonotonicMilliseconds() - started < 20000;
         m_kServer.GetParameter("ready", ready))
    {
        m_kServer.Poll();
        Os::SleepMilliseconds(5);
    }
    Wm3::TArray<Wm3::String> path;
    path.Append("bike");

    struct Asked
    {
        const char* Command;
        bool WithPath;
        bool Error;
        std::vector<std::string> Lines;
    };
    // The order matters: the first request must see the 3 frames before ResetStat clears them, and
    // the one after it must see 0.
    const std::vector<Asked> requests{
        {"GetStat", false, false, {"race frames=3"}},
        {"GetStat", true, false, {"bike speed=5"}},
        {"ListStat", false, false, {"bike"}},
        {"ResetStat", false, false, {}},
        {"GetStat", false, false, {"race frames=0"}},
        {"NoSuchCommand", false, true, {"unknown command"}},
    };
    for (const Asked& asked : requests)
    {
        // The request only gets a number here. Its result is fetched with that number once polling
        // has brought the child's answer in.
        const int number =
            m_kServer.SendRequest("game", asked.Command, asked.WithPath ? path : Wm3::TArray<Wm3::String>());
        ASSERT_GE(number, 0);
        bool error = false;
        Wm3::TArray<Wm3::String> results;
        const std::int64_t deadline = Os::MonotonicMilliseconds() + 20000;
        bool done = false;
        // The result is asked for before the deadline is looked at, so an answer that came with
        // the last poll still counts.
        while (!(done = m_kServer.GetRequestResult(number, error, results)) &&
               Os::MonotonicMilliseconds() < deadline)
        {
            m_kServer.Poll();
            Os::SleepMilliseconds(5);
        }
        ASSERT_TRUE(done) << asked.Command;
        EXPECT_EQ(error, asked.Error) << asked.Command;
        std::vector<std::string> lines;
        for (int i = 0; i < results.GetQuantity(); ++i)
            lines.emplace_back(results[i]);
        EXPECT_EQ(lines, asked.Lines) << asked.Command;
    }
    // The child's loop reads this parameter on each round and returns 0 when it is "1", so it ends
    // without an exit record.
    m_kServer.SetParameter("stop", "1");
    ASSERT_TRUE(PollUntilIdle(m_kServer));
    EXPECT_TRUE(ExitRecords().empty());
}

TEST_F(WatchedMain, AProgramThatAlwaysMakesAServerKeepsItsOwnCommandLine)
{
    ::setenv("BX_TEST_ALWAYS_SERVER", "1", 1);
    // The child asks its own server instead of this one, so this hash must not turn up: its log
    // shows an empty value.
    m_kServer.SetParameter("versionhash", kHash);
    // Were the parameter used, the child would crash.
    RunWatched("-mode crash");
    ::unsetenv("BX_TEST_ALWAYS_SERVER");
    const std::string log = GameLog();
    EXPECT_NE(log.find("||server=1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("||versionhash=\n"), std::string::npos);
    // The command line is the one the process was started with, and the "-mode crash" parameter
    // has no part in it.
    EXPECT_NE(log.find("||commandline=" + std::string(JoinArguments({kMainChild, "-wdir", WorkDirectory()})) + "\n"),
              std::string::npos);
    EXPECT_TRUE(ExitRecords().empty());
}

// The test plays a server that answers the "commandline" request, lets the
// "versionhash" request go unanswered, and then answers everything late.
TEST(WatchdogClientTimeout, AnUnansweredRequestEndsAfterTheTimeoutAndItsLateReplyIsSkipped)
{
    ScratchDirectory directory;
    Os::FileDescriptor requestRead, requestWrite, answerRead, answerWrite;
    ASSERT_TRUE(Os::CreatePipe(requestRead, requestWrite));
    ASSERT_TRUE(Os::CreatePipe(answerRead, answerWrite));
    Os::ChildProcess child;
    const std::vector<std::string> environment{std::string(Wm3::WinWatchdogServer::kLinkVariable) + "=3,4",
                                               "XDG_RUNTIME_DIR=" + directory.GetPath()};
    // The child reads replies from descriptor 3 and writes its requests to descriptor 4, the two
    // numbers named in the link variable.
    ASSERT_EQ(child.Start(kMainChild, {kMainChild, "-wdir", directory.GetPath()}, environment,
                          {{requestRead.Get(), 3}, {answerWrite.Get(), 4}}),
              0);
    requestRead.Reset();
    // While this process held a copy of the write end, the pipe would not report its end after the
    // child exits, and the last nextLine would time out.
    answerWrite.Reset();

    // One read may bring several lines or part of one, so whatever follows the first line break is
    // kept here for the next call.
    std::string pending;
    auto nextLine = [&]() {
        for (;;)
        {
            const size_t end = pending.find('\n');
            if (end != std::string::npos)
            {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                return line;
            }
            // A silent child ends the wait with a marker text, which fails the comparison instead
            // of hanging the test.
            if (!Os::WaitReadable(answerRead.Get(), 20000))
                return std::string("<timeout>");
            char buffer[512];
            size_t count = 0;
            if (Os::ReadAvailable(answerRead.Get(), buffer, sizeof(buffer), count) != Os::ReadStatus::Data)
                return std::string("<eof>");
            pending.append(buffer, count);
        }
    };
    auto reply = [&](const std::string& line) {
        ASSERT_TRUE(Os::WriteAll(requestWrite.Get(), line.data(), line.size(), 1000));
    };

    EXPECT_EQ(nextLine(), "<GetParameter;commandline");
    reply("<OK;-mode report\n");
    // This request is left without a reply on purpose, so the next line can come only after the
    // child has given up waiting.
    EXPECT_EQ(nextLine(), "<GetParameter;versionhash");
    const std::int64_t asked = Os::MonotonicMilliseconds();
    // The equals sign arrives as \61, its decimal character code. Nothing follows it because the
    // hash stayed empty.
    EXPECT_EQ(nextLine(), "<LogToConsole;child versionhash\\61");
    // The child waits 3000 ms, but its wait began before this process read the request and noted
    // the time, so the measured span may be a little shorter.
    EXPECT_GE(Os::MonotonicMilliseconds() - asked, 2900);
    // Replies carry no number and are matched by order. The first one belongs to the abandoned
    // request and must be skipped, and the second answers the console line.
    reply("<OK;late hash\n<OK\n");
    EXPECT_EQ(nextLine(), "<LogToConsole;child commandline\\61" + kMainChild + " -mode report");
    reply("<OK\n");
    EXPECT_EQ(nextLine(), "<eof>");

    const Os::ChildStatus status = child.Wait();
    EXPECT_EQ(status.State, Os::ChildStatus::Exited);
    EXPECT_EQ(status.Value, 0);
    // The late hash must not reach the log either.
    EXPECT_NE(ReadLog(directory / "game.log").find("||versionhash=\n"), std::string::npos);
}

}  // namespace
