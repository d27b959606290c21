/*
 * Runs the Python update server as a child process and learns its port from a file that the script
 * writes into a private scratch folder. The constructor polls that file until a port appears, and
 * the destructor kills the process.
 */
#include "tests/updater/UpdateTestServer.h"

#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

namespace {

constexpr int StartMilliseconds = 10000;

}  // namespace

UpdateTestServer::UpdateTestServer(const std::string& root, const std::vector<std::string>& faults)
{
    const std::string portFile = m_kPortDirectory / "port";
    std::vector<std::string> arguments = {"python3", UPDATE_TEST_SERVER, "--root", root, "--port-file", portFile};
    for (const std::string& fault : faults)
    {
        arguments.push_back("--fault");
        arguments.push_back(fault);
    }
    if (m_kProcess.Start(PYTHON3, arguments, {}, {}) != 0)
    {
        ADD_FAILURE() << "the test update server did not start";
        return;
    }
    for (int waited = 0; waited < StartMilliseconds && m_iPort == 0; waited += 20)
    {
        // A missing or still empty file leaves the port at 0, which means another try.
        std::ifstream(portFile) >> m_iPort;
        if (m_iPort == 0)
            Os::SleepMilliseconds(20);
    }
    if (m_iPort == 0)
        ADD_FAILURE() << "the test update server gave no port";
}

UpdateTestServer::~UpdateTestServer()
{
    if (m_kProcess.IsStarted())
    {
        ::kill(m_kProcess.GetId(), SIGKILL);
        // Waiting after the kill reaps the child, so no zombie process remains.
        m_kProcess.Wait();
    }
}
