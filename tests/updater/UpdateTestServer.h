#pragma once

#include "platform/os/ChildProcess.h"
#include "tests/support/ScratchDirectory.h"

#include <string>
#include <vector>

// The test update server (a Python script) serving a folder on 127.0.0.1,
// started for one test and ended with it. faults are "path=mode" entries.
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
    ScratchDirectory m_kPortDirectory;
    Os::ChildProcess m_kProcess;
    int m_iPort = 0;
};
