/*
 * Runs the watchdog server against real child processes that follow a script of steps and talk to
 * it over pipes. A test starts a child with Execute, polls the server until no child is left, and
 * then looks at four traces: the replies the child wrote to out.txt, the server's log, its
 * parameters, and the calls collected in ExitRecords(). The exit records are shared by the whole
 * process, so they are cleared before each test and between the cases of one test.
 */
#include "base/log/Log.h"
#include "base/watchdog/WinWatchdogServer.h"
#include "platform/os/Clock.h"
#include "tests/base/watchdog/ChildTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace WatchdogTest;

// The path of the protocol child's program, a macro that has to be defined when this file is
// built.
const char* const kChild = WATCHDOG_PROTOCOL_CHILD;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A server with its log in a directory of its own; children are the
// scriptable protocol child.
class WatchdogChild : public testing::Test
{
protected:
    void SetUp() override
    {
        ExitRecords().clear();
        // The log is opened before Start, so whatever the server writes from its start on lands in
        // this test's own file.
        ASSERT_TRUE(OpenLogFile((m_kDirectory / "watchdog.log").c_str()));
        m_kServer.Start("server", "", &RecordExit);
    }

    void TearDown() override { CloseLogFile(); }

    // Runs the child with script (steps separated by blanks) until every
    // child has ended.
    void Run(const std::string& script)
    {
        // A failed ASSERT here leaves only Run; the calling test goes on with its own checks.
        ASSERT_TRUE(m_kServer.Execute("child", kChild, script.c_str(), "extra"));
        ASSERT_TRUE(PollUntilIdle(m_kServer)) << "the server did not see the child end";
    }

    std::string Out() const { return m_kDirectory / "out.txt"; }
    std::vector<std::string> Received() const { return Lines(ReadFile(Out())); }
    std::string Log() const { return ReadLog(m_kDirectory / "watchdog.log"); }

    // Declared before the server and therefore destroyed after it: the directory object outlives
    // the server.
    ScratchDirectory m_kDirectory;
    Wm3::WinWatchdogServer m_kServer;
};

TEST_F(WatchdogChild, RepliesOnThePipeFollowTheWireFormat)
{
    // Blanks separate the steps, so a blank inside a text is written %20 and a backslash %5C. The
    // ">OK" line answers a request nobody made; it gets no reply, which is why no "expect" follows
    // it.
    Run("out " + Out() +
        " send <Nonsense expect"
        " send <SetParameter;versionhash expect"
        " send <GetParameter;versionhash expect"
        " send < expect"
        " send <GetParameter;%5C99 expect"
        " send <SetParameter;k;a%5C59b%5C10 expect"
        " send >OK;nobody%20asked"
        " send <GetParameter;k expect");
    // "<OK;" carries one empty field, the value of a parameter that was not set, while "<OK"
    // carries no field at all. An error has an empty field before its message.
    EXPECT_EQ(Received(), (std::vector<std::string>{
                              "<ERROR;;unknown command",
                              "<ERROR;;invalid number of arguments",
                              "<OK;",
                              "<ERROR;;unknown command",
                              "<ERROR;;could not decode",
                              "<OK",
                              "<OK;a\\59b\\10",
                          }));
    Wm3::String value;
    m_kServer.GetParameter("k", value);
    EXPECT_STREQ(value, "a;b\n");
    EXPECT_NE(Log().find("command 'Nonsense' failed, 'unknown command'"), std::string::npos);
}

TEST_F(WatchdogChild, RequestsAreCutAtLineEndsHoweverTheyArrive)
{
    m_kServer.SetParameter("a", "1");
    m_kServer.SetParameter("b", "2");
    // The first write holds two requests at once, the second of them ended by CR LF, and the CR
    // must not become part of the name "b". The third request is split in the middle of its
    // command with 300 ms between the halves, so the server has to keep the first half across
    // polls.
    Run("out " + Out() +
        " write <GetParameter;a%0A<GetParameter;b%0D%0A expect expect"
        " write <GetPar sleep 300 write ameter;a%0A expect");
    EXPECT_EQ(Received(), (std::vector<std::string>{"<OK;1", "<OK;2", "<OK;1"}));
}

TEST_F(WatchdogChild, TheChildsRequestsChangeTheServer)
{
    // The scheduled arguments pass two decoders. This child turns %20 into a blank and %5C59 into
    // "\\59", then the server decodes "\\59" to a semicolon. The later child thus gets the steps
    // "send <SetParameter;ran;yes" and "exit 5".
    Run("out " + Out() + " send <LogToConsole;hello%20from%20the%20child expect send <Schedule;later;" +
        std::string(kChild) + ";send%20<SetParameter%5C59ran%5C59yes%20exit%205;more expect");
    EXPECT_EQ(Received(), (std::vector<std::string>{"<OK", "<OK"}));
    EXPECT_NE(Log().find("||hello from the child\n"), std::string::npos);
    // The scheduled program ran once, when no child was left; Schedule
    // cleared the exit callback, so its exit code 5 was not reported.
    Wm3::String ran;
    m_kServer.GetParameter("ran", ran);
    EXPECT_STREQ(ran, "yes");
    EXPECT_TRUE(ExitRecords().empty());
}

struct ExitCase
{
    const char* Script;
    int Code;  // 0: no callback
};

TEST_F(WatchdogChild, EndedChildrenReachTheCallbackWithTheirCode)
{
    // A child ended by a signal is reported as 0x08000000 with the signal number in the low bits,
    // so SIGKILL gives 0x08000000 | 9. A code sent with SetExitCode wins over the process's own
    // status: the child that exits with 1 is reported as 134283264, and -5 is reported although
    // that child ends with 0.
    const std::vector<ExitCase> cases{
        {"exit 3", 3},
        {"exit 0", 0},
        {"exit 255", 255},
        {"kill", 0x08000000 | 9},
        {"send <SetExitCode;134283264 exit 1", 134283264},
        {"send <SetExitCode;-5", -5},
        {"write <GetPar kill", 0x08000000 | 9},
    };
    // All cases use the same server. The last one follows a child that set -5 and still expects
    // the signal's code, so a set code must not carry over to the next child.
    for (const ExitCase& entry : cases)
    {
        ExitRecords().clear();
        Run(entry.Script);
        if (entry.Code == 0)
        {
            EXPECT_TRUE(ExitRecords().empty()) << entry.Script;
            continue;
        }
        ASSERT_EQ(ExitRecords().size(), 1u) << entry.Script;
        EXPECT_EQ(ExitRecords()[0].Code, entry.Code) << entry.Script;
        EXPECT_EQ(ExitRecords()[0].Path, kChild);
        // A started child's arguments are reported with a blank in front; those of a program that
        // could not start come back as they were passed.
        EXPECT_EQ(ExitRecords()[0].Arguments, std::string(" ") + entry.Script);
        EXPECT_EQ(ExitRecords()[0].Extra, "extra");
    }
}

TEST_F(WatchdogChild, ProgramsThatCannotStartAreReportedWithMinus1000)
{
    // "true" exists on the search path, which is never used: a bare name
    // names a file of the working directory.
    for (const std::string& path : {std::string("/nonexistent/program"), std::string("true"),
                                    m_kDirectory.GetPath(), std::string("")})
    {
        ExitRecords().clear();
        EXPECT_FALSE(m_kServer.Execute("child", path.c_str(), "-a 1", "extra")) << path;
        // No Poll lies between: for a program that cannot start, the callback has already run when
        // Execute returns.
        ASSERT_EQ(ExitRecords().size(), 1u) << path;
        EXPECT_EQ(ExitRecords()[0].Code, -1000);
        EXPECT_EQ(ExitRecords()[0].Path, path);
        EXPECT_EQ(ExitRecords()[0].Arguments, "-a 1");
        EXPECT_EQ(ExitRecords()[0].Extra, "extra");
    }
    EXPECT_FALSE(m_kServer.Poll());
    EXPECT_NE(Log().find("WinWatchdogServer: could not create process"), std::string::npos);
}

TEST_F(WatchdogChild, BareNamesResolveInTheWorkingDirectory)
{
    std::filesystem::copy_file(kChild, m_kDirectory / "child");
    const std::string previous = std::filesystem::current_path();
    ASSERT_EQ(::chdir(m_kDirectory.GetPath().c_str()), 0);
    ASSERT_TRUE(m_kServer.Execute("child", "child", "exit 4", ""));
    // EXPECT and not ASSERT, so that a timeout still reaches the chdir back to the previous
    // directory.
    EXPECT_TRUE(PollUntilIdle(m_kServer));
    ASSERT_EQ(::chdir(previous.c_str()), 0);
    ASSERT_EQ(ExitRecords().size(), 1u);
    EXPECT_EQ(ExitRecords()[0].Code, 4);
}

TEST_F(WatchdogChild, GarbageIsLoggedWithinLimitsAndIgnored)
{
    // The flood may stop in the middle of a line. The single LF after it ends that line, so the
    // SetParameter request starts a line of its own.
    Run("send garbage send %00%01%FF write %0A%0A%0A flood 4000000 write %0A send <SetParameter;after;1");
    // The request behind the garbage was still handled.
    Wm3::String after;
    m_kServer.GetParameter("after", after);
    EXPECT_STREQ(after, "1");
    const std::string log = Log();
    EXPECT_NE(log.find("got invalid line from client 'garbage'"), std::string::npos);
    EXPECT_NE(log.find("got empty line from client"), std::string::npos);
    EXPECT_NE(log.find("further invalid lines from client child are not logged"), std::string::npos);
    EXPECT_LE(CountOf(log, "got invalid line") + CountOf(log, "got empty line") +
                  CountOf(log, "got overlong line"),
              100u);
    EXPECT_TRUE(ExitRecords().empty());
}

TEST_F(WatchdogChild, AChildThatNeverReadsItsRepliesCannotBlockTheServer)
{
    // 200000 requests get more replies than a pipe holds; the server drops
    // the child's input once a reply cannot be written in time.
    Run("spam 200000 <GetParameter;a sleep 100 exit 0");
    EXPECT_NE(Log().find("could not write response!"), std::string::npos);
    // The child exits with 90 if a write to the server fails. No record means that all 200000
    // lines were taken from the pipe, even after the server had given up on replying.
    EXPECT_TRUE(ExitRecords().empty());
}

TEST_F(WatchdogChild, ServerRequestsGetTheChildsAnswer)
{
    ASSERT_TRUE(m_kServer.Execute("child", kChild,
                                  ("out " + Out() + " answer >OK;line%20one;x%5C59y answer >Failed;why").c_str(),
                                  ""));
    Wm3::TArray<Wm3::String> arguments;
    arguments.Append("a;b");
    // Both requests go out before the child has answered either. It takes them in order, so its
    // first answer belongs to number 0 and its second to number 1.
    const int first = m_kServer.SendRequest("child", "GetStat", arguments);
    const int second = m_kServer.SendRequest("child", "ListStat", Wm3::TArray<Wm3::String>());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Starts as the opposite of the expected value, so the check below shows that GetRequestResult
    // wrote it.
    bool error = true;
    Wm3::TArray<Wm3::String> results;
    const std::int64_t deadline = Os::MonotonicMilliseconds() + 20000;
    while (!m_kServer.GetRequestResult(first, error, results) && Os::MonotonicMilliseconds() < deadline)
    {
        m_kServer.Poll();
        Os::SleepMilliseconds(10);
    }
    EXPECT_FALSE(error);
    ASSERT_EQ(results.GetQuantity(), 2);
    EXPECT_STREQ(results[0], "line one");
    EXPECT_STREQ(results[1], "x;y");

    ASSERT_TRUE(PollUntilIdle(m_kServer));
    // The answer can still be fetched after its child has ended, but only once: the same call
    // below finds nothing more.
    EXPECT_TRUE(m_kServer.GetRequestResult(second, error, results));
    EXPECT_TRUE(error);
    ASSERT_EQ(results.GetQuantity(), 1);
    EXPECT_STREQ(results[0], "why");
    EXPECT_FALSE(m_kServer.GetRequestResult(second, error, results));
    EXPECT_EQ(Received(), (std::vector<std::string>{">GetStat;a\\59b", ">ListStat"}));
}

TEST_F(WatchdogChild, ARequestTheChildNeverAnswersEndsWithTheChild)
{
    ASSERT_TRUE(m_kServer.Execute("child", kChild, "sleep 500", ""));
    const int request = m_kServer.SendRequest("child", "GetStat", Wm3::TArray<Wm3::String>());
    ASSERT_GE(request, 0);
    bool error = false;
    Wm3::TArray<Wm3::String> results;
    // The child is still asleep here, so the server has a child to watch and the request is open.
    // Once the child ends, the request completes with an error.
    EXPECT_TRUE(m_kServer.Poll());
    EXPECT_FALSE(m_kServer.GetRequestResult(request, error, results));
    ASSERT_TRUE(PollUntilIdle(m_kServer));
    EXPECT_TRUE(m_kServer.GetRequestResult(request, error, results));
    EXPECT_TRUE(error);
}

}  // namespace
