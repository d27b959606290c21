#pragma once

#include "base/watchdog/Watchdog.h"
#include "platform/os/FileDescriptor.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Wm3 {

// A watched program's end of the link to the watchdog server that started it
// (the link is described in WinWatchdogServer.h). Each request is one line,
// written with one write, and waits for the server's reply at most the
// time-out (60000 ms until SetTimeout). The server answers every request in
// order, so a reply that comes after its request timed out is recognised and
// skipped. Requests of the server (">" lines) are answered with the console
// command of that name, while a reply is awaited and in Update. Once the
// server has gone (end of file, or a write fails), every request fails at
// once.
class WatchdogClient : public Watchdog
{
public:
    // The client of this process's link, or null when the process was not
    // started by a watchdog server (the link variable is missing, or does not
    // name two open descriptors). Takes the variable out of the environment
    // and makes the descriptors close-on-exec, so that programs started from
    // here do not take the link for theirs. At most one client may exist.
    static WatchdogClient* CreateFromEnvironment();

    // Takes over the two descriptors of the link: input carries the server's
    // lines, output this program's.
    WatchdogClient(int input, int output);
    ~WatchdogClient() override;

    WatchdogClient(const WatchdogClient&) = delete;
    WatchdogClient& operator=(const WatchdogClient&) = delete;

    void SetTimeout(int milliseconds) override { m_iTimeout = milliseconds; }
    void SetParameter(const String& name, const String& value) override;
    // The empty text when the server does not answer in time or fails.
    void GetParameter(const String& name, String& value) override;
    bool Execute(const String& name, const String& path, const String& arguments,
                 const String& extra) override;
    void Schedule(const String& name, const String& path, const String& arguments,
                  const String& extra) override;
    // Answers the server's requests that have arrived, without waiting.
    void Update() override;
    void LogToConsole(const char16_t* text) override;
    // A client has no children: -1.
    int SendRequest(const String& childName, const String& command,
                    const TArray<String>& arguments) override;
    // A client has no requests: false.
    bool GetRequestResult(int request, bool& error, TArray<String>& results) override;
    bool IsServer() override { return false; }

    // Sends "SetExitCode" with code over the link of the client that exists,
    // without waiting for the reply; nothing without a client. Signal-safe:
    // a crash handler uses it to hand the server the full crash code.
    static void ReportExitCode(int code);

private:
    // Sends command with arguments and waits for the reply: true for "<OK",
    // with reply = its fields; false on failure (reply = the message fields),
    // time-out or a lost link.
    bool Request(const char* command, const TArray<String>& arguments, TArray<String>& reply);

    // Next complete line from the server, waiting until deadline (a
    // monotonic time in milliseconds; 0: do not wait). False when none came.
    bool ReadLine(String& line, std::int64_t deadline);

    // Handles a line that is not the awaited reply; true for a late reply.
    bool HandleOtherLine(const String& line);
    void AnswerServerRequest(const String& request);
    bool Send(const std::string& line);

    Os::FileDescriptor m_kInput;
    Os::FileDescriptor m_kOutput;
    std::string m_kPending;  // bytes read that are not a complete line yet
    int m_iTimeout = 60000;
    int m_iLateReplies = 0;  // replies owed to requests that timed out
    bool m_bLinkLost = false;

    static std::atomic<int> ms_iReportDescriptor;
};

}  // namespace Wm3
