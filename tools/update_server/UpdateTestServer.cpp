/*
 * Runs the Python update server as a child process for as long as the object lives. The child
 * writes its port into a file in a fresh temporary directory, and the constructor polls that file
 * until a number appears or the time is up. The destructor ends the child first and then removes
 * the directory.
 */
#include "tools/update_server/UpdateTestServer.h"

#include "platform/os/Clock.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int StartMilliseconds = 10000;

}  // namespace

UpdateTestServer::UpdateTestServer(const std::string& root, const std::vector<std::string>& faults)
{
    // A writable array, because mkdtemp puts the real name over the X letters.
    char directory[] = "/tmp/update-server-XXXXXX";
    if (!::mkdtemp(directory))
        return;
    m_kPortDirectory = directory;
    const std::string portFile = m_kPortDirectory + "/port";
    std::vector<std::string> arguments = {"python3", UPDATE_TEST_SERVER, "--root", root, "--port-file", portFile};
    for (const std::string& fault : faults)
    {
        arguments.push_back("--fault");
        arguments.push_back(fault);
    }
    if (m_kProcess.Start(PYTHON3, arguments, {}, {}) != 0)
    {
        std::fprintf(stderr, "the test update server did not start\n");
        return;
    }
    // The port stays 0 while the file is missing or empty, so this makes at most 10000 / 20 = 500
    // tries.
    for (int waited = 0; waited < StartMilliseconds && m_iPort == 0; waited += 20)
    {
        std::ifstream(portFile) >> m_iPort;
        if (m_iPort == 0)
            Os::SleepMilliseconds(20);
    }
    if (m_iPort == 0)
        std::fprintf(stderr, "the test update server gave no port\n");
}

UpdateTestServer::~UpdateTestServer()
{
    if (m_kProcess.IsStarted())
    {
        ::kill(m_kProcess.GetId(), SIGKILL);
        m_kProcess.Wait();
    }
    if (!m_kPortDirectory.empty())
    {
        std::error_code error;
        std::filesystem::remove_all(m_kPortDirectory, error);
    }
}
