#pragma once

#include "platform/os/ChildProcess.h"

#include <string>
#include <vector>

// The test update server (update_test_server.py) serving a folder on
// 127.0.0.1, started with the object and ended with it. faults are
// "path=mode" entries (see the script).
class UpdateTestServer
{
public:
    explicit UpdateTestServer(const std::string& root, const std::vector<std::string>& faults = {});
    ~UpdateTestServer();
    UpdateTestServer(const UpdateTestServer&) = delete;
    UpdateTestServer& operator=(const UpdateTestServer&) = delete;

    // 0 when the server did not start.
    int GetPort() const { return m_iPort; }

private:
    std::string m_kPortDirectory;
    Os::ChildProcess m_kProcess;
    int m_iPort = 0;
};
