#pragma once

#include "platform/os/ChildProcess.h"

#include <map>
#include <string>
#include <vector>

// The local game server (tools/game_server) as a child process on
// 127.0.0.1 and a free port, with its store in a scratch file and its
// control path on: faults switched at run time, stored rows counted. The
// server ends with the object.
class LocalGameServer
{
public:
    static constexpr const char* PATH = "/bx07/server";

    // Extra command-line switches go to the server as they are. Ready()
    // tells whether it came up.
    explicit LocalGameServer(const std::vector<std::string>& rkExtraArguments = {});
    ~LocalGameServer();

    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    bool Ready() const { return m_iPort > 0; }
    int GetPort() const { return m_iPort; }

    // POSTs a JSON object of fault switches to /control ({"reset": true}
    // first clears them all); true when the server took it.
    bool SetFaults(const std::string& rkJson) const;
    // The stored rows of one table ("rides", "users", ...), or -1.
    int Count(const std::string& rkTable) const;

    // Ends the server now (what a stopped server looks like to the game).
    void Stop();

    // POSTs body to path; the HTTP status (0 without an answer) and body.
    int Post(const std::string& rkPath, const std::string& rkBody, std::string& rkAnswer) const;

private:
    std::string m_kDirectory;
    Os::ChildProcess m_kProcess;
    int m_iPort;
};
