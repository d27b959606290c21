#pragma once

#include "base/core/TArray.h"
#include "base/core/THashTable.h"
#include "base/watchdog/WatchdogServer.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/FileDescriptor.h"

namespace Wm3 {

// The watchdog server on child processes and pipes.
//
// The link: each child gets two pipes, the server's requests and replies on
// its descriptor 3 and its own lines to the server on its descriptor 4, and
// the environment variable kLinkVariable = "3,4" that names them. Its
// standard input, output and error are this process's. A program started
// without that variable was not started by a server and makes no client.
//
// Lines are 8-bit text ending in LF (CR is dropped on reading); a line is
// fields joined by ';', each escaped with EncodeField. "<" begins a child's
// request and the server's reply ("<OK" and ";field" per reply field, or
// "<ERROR;" and ";message" per message field); ">" begins a server's request
// and the child's answer (">" status, "OK" for success, then ";field" each).
//
// A child's requests: "Execute", "Schedule" (name, path, arguments, extra),
// "SetParameter" (name, value), "GetParameter" (name), "LogToConsole" (UTF-8
// text) and "SetExitCode" (a decimal int): the code this server reports for
// the child when it ends, whatever its exit status says. A crashing child's
// crash handler sends its full crash code so, since an exit status holds only
// 8 bits.
//
// A child's exit code for the exit callback: the last code other than 0 it
// sent with "SetExitCode"; else its exit status; else, for a child ended by
// signal N, 0x08000000 | N. The callback is called for every code but 0, and
// with -1000 for a child that could not be started.
//
// Robustness: every pipe is read without waiting and at most kReadLimit bytes
// per child and Poll; a line longer than kLineLimit is dropped; at most
// kInvalidLineLogLimit empty or invalid lines of a child are logged; when a
// line cannot be written to a child within kWriteTimeout milliseconds, the
// child's input is closed (it reads its end, never half a line); a child that
// ends is read once more, so that its last lines (its crash code among them)
// are handled. Used from one thread, without locks.
class WinWatchdogServer : public WatchdogServer
{
public:
    using ExitCallback = void (*)(const String& path, const String& arguments, int exitCode,
                                  const String& extra);

    static constexpr const char* kLinkVariable = "BX_WATCHDOG_LINK";
    static constexpr int kChildRequestDescriptor = 3;
    static constexpr int kChildAnswerDescriptor = 4;
    static constexpr int kLineLimit = 65536;
    static constexpr int kReadLimit = 65536;
    static constexpr int kInvalidLineLogLimit = 100;
    static constexpr int kWriteTimeout = 1000;
    static constexpr int kStartFailureCode = -1000;
    static constexpr int kSignalCodeBit = 0x08000000;

    // One watched child.
    struct Process
    {
        String Name;
        String Path;
        String Arguments;  // the stored command line, a blank and the given arguments
        String Extra;
        Os::FileDescriptor Input;   // the server's end of the child's request pipe
        Os::FileDescriptor Output;  // the server's end of the child's answer pipe
        Os::ChildProcess Child;
        TArray<char> LineBuffer;
        int ReportedCode = 0;       // from "SetExitCode"; 0 for none
        bool Ended = false;         // no replies are written any more
        bool OutputClosed = false;  // end of file seen
        bool Discarding = false;    // dropping the rest of an overlong line
        int InvalidLines = 0;
    };

    // A request sent to a child with SendRequest.
    struct Request
    {
        int Number = 0;
        String ChildName;
        String Command;
        bool Error = false;
        bool Done = false;
        TArray<String> Results;
        Process* Target = nullptr;  // the child asked; null once it has ended
    };

    // Empty lists and tables, time-out 60000, no callback. Ignores SIGPIPE
    // for the whole process, so that a child that ends while a line is
    // written to it cannot end the server.
    WinWatchdogServer();
    ~WinWatchdogServer() override;

    WinWatchdogServer(const WinWatchdogServer&) = delete;
    WinWatchdogServer& operator=(const WinWatchdogServer&) = delete;

    // Starts a child; on failure calls the exit callback with the given
    // arguments and -1000 and returns false.
    bool Execute(const String& name, const String& path, const String& arguments,
                 const String& extra) override;

    // Keeps the program for Poll to start once no child runs (each entry is
    // started once) and clears the exit callback.
    void Schedule(const String& name, const String& path, const String& arguments,
                  const String& extra) override;

    int SendRequest(const String& childName, const String& command,
                    const TArray<String>& arguments) override;
    bool GetRequestResult(int request, bool& error, TArray<String>& results) override;

    // Keeps the command line (put into every child's command line), the
    // callback and the own name, then runs each value of the option
    // "command" of commandLine as a request of the server itself.
    virtual void Start(const String& ownName, const String& commandLine, ExitCallback callback);

    // Reads the running children's lines and handles them, reports the ended
    // ones; when none runs, starts the next scheduled program. True while a
    // child runs (or one was just started).
    virtual bool Poll();

    // Runs one request; reply holds its reply fields, or its failure message.
    virtual bool DispatchCommand(const String& requester, const String& command,
                                 const TArray<String>& arguments, TArray<String>& reply);

    // Decodes line (a request without its "<") and dispatches it; an
    // undecodable line fails with "could not decode".
    virtual bool HandleLine(const String& requester, const String& line, TArray<String>& reply);

    // HandleLine, with the reply fields joined by EncodeLine into reply.
    virtual bool HandleRequest(const String& requester, const String& line, String& reply);

    // The child's pipes and process, or null (with an error logged).
    virtual Process* CreateChildProcess(const String& name, const String& path,
                                        const String& arguments, const String& extra);

protected:
    // Takes count bytes that process wrote: assembles lines and handles each
    // complete one.
    void ConsumeOutput(Process& process, const char* data, int count);

    // Handles one complete line of process (without its LF).
    void HandleChildLine(Process& process, const String& line);

private:
    struct Program
    {
        String Name;
        String Path;
        String Arguments;
        String Extra;
    };

    void ReadOutput(Process& process, int limit);
    void CompleteLine(Process& process);
    void HandleChildRequest(Process& process, const String& request);
    void HandleAnswer(Process& process, const String& answer);
    void LogInvalidLine(Process& process, const char* format, const String& line);
    bool WriteToChild(Process& process, const String& line);
    int ExitCodeOf(const Process& process, const Os::ChildStatus& status) const;
    void EndRequestsOf(Process& process);
    void ForgetRequest(Request* request);
    bool StartScheduled();

    TArray<Process*> m_kChildren;
    String m_kCommandLine;
    TArray<Program> m_kScheduled;
    THashTable<int, Request*> m_kRequests{128};
    THashTable<String, TArray<Request*>> m_kPending{128};
    String m_kOwnName;
    int m_iNextRequest = 0;
    ExitCallback m_pfnExitCallback = nullptr;

    // The child whose request is being handled; null for the server's own.
    Process* m_pkRequester = nullptr;
};

}  // namespace Wm3
