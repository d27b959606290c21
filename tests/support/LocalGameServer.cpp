/*
 * Runs the Python game server as a child process for a test and talks to it over HTTP on the
 * loopback address. The constructor makes a temporary directory, starts the script and waits for
 * it to write its port to a file there. Requests then use that port, and the destructor stops the
 * process before it removes the directory. After a failed start m_iPort stays 0.
 */
#include "tests/support/LocalGameServer.h"

#include <curl/curl.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// curl may call this several times for one answer, so it appends. Returning anything but the full
// byte count would make curl abort the transfer.
size_t AppendAnswer(char* acData, size_t uiSize, size_t uiCount, void* pvAnswer)
{
    static_cast<std::string*>(pvAnswer)->append(acData, uiSize * uiCount);
    return uiSize * uiCount;
}

}  // namespace

LocalGameServer::LocalGameServer(const std::vector<std::string>& rkExtraArguments) : m_iPort(0)
{
    std::string kPattern = (std::filesystem::temp_directory_path() / "bx-game-server-XXXXXX").string();
    // mkdtemp fills in the six X in place, so kPattern holds the real path afterwards.
    // m_kDirectory is set only on success, and the destructor skips an empty one.
    if (!::mkdtemp(kPattern.data()))
        return;
    m_kDirectory = kPattern;
    const std::string kPortFile = m_kDirectory + "/port";
    // Port 0 lets the system pick a free port, so servers of parallel tests do not collide.
    std::vector<std::string> kArguments = {PYTHON3_PROGRAM,
                                           GAME_SERVER_SCRIPT,
                                           "--port", "0",
                                           "--port-file", kPortFile,
                                           "--db", m_kDirectory + "/game.db",
                                           "--control",
                                           "--tournament", "7:2",
                                           "--checker", "Checker"};
    kArguments.insert(kArguments.end(), rkExtraArguments.begin(), rkExtraArguments.end());
    if (m_kProcess.Start(PYTHON3_PROGRAM, kArguments, {}, {}) != 0)
        return;
    // Waits about 10 seconds at most, 200 tries 50 ms apart, and gives up early if the child
    // exits. A missing or empty port file counts as not ready yet.
    for (int iTry = 0; iTry < 200 && m_kProcess.Poll().State == Os::ChildStatus::Running; ++iTry)
    {
        std::ifstream kFile(kPortFile);
        int iPort = 0;
        if (kFile >> iPort && iPort > 0)
        {
            m_iPort = iPort;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

LocalGameServer::~LocalGameServer()
{
    Stop();
    if (!m_kDirectory.empty())
    {
        std::error_code kError;
        std::filesystem::remove_all(m_kDirectory, kError);
    }
}

void LocalGameServer::Stop()
{
    if (m_kProcess.IsStarted() && m_kProcess.Poll().State == Os::ChildStatus::Running)
    {
        ::kill(m_kProcess.GetId(), SIGTERM);
        // Waiting reaps the child and makes sure it has ended before its directory is deleted.
        m_kProcess.Wait();
    }
}

int LocalGameServer::Post(const std::string& rkPath, const std::string& rkBody, std::string& rkAnswer) const
{
    rkAnswer.clear();
    CURL* pkCurl = curl_easy_init();
    const std::string kUrl = "http://127.0.0.1:" + std::to_string(m_iPort) + rkPath;
    curl_easy_setopt(pkCurl, CURLOPT_URL, kUrl.c_str());
    curl_easy_setopt(pkCurl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(pkCurl, CURLOPT_POSTFIELDS, rkBody.c_str());
    curl_easy_setopt(pkCurl, CURLOPT_POSTFIELDSIZE, static_cast<long>(rkBody.size()));
    curl_easy_setopt(pkCurl, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(pkCurl, CURLOPT_WRITEFUNCTION, AppendAnswer);
    curl_easy_setopt(pkCurl, CURLOPT_WRITEDATA, &rkAnswer);
    // Stays 0 when the transfer fails, which sets no answer apart from an HTTP error status.
    long lStatus = 0;
    if (curl_easy_perform(pkCurl) == CURLE_OK)
        curl_easy_getinfo(pkCurl, CURLINFO_RESPONSE_CODE, &lStatus);
    curl_easy_cleanup(pkCurl);
    return static_cast<int>(lStatus);
}

bool LocalGameServer::SetFaults(const std::string& rkJson) const
{
    std::string kAnswer;
    return Post("/control", rkJson, kAnswer) == 200;
}

int LocalGameServer::Count(const std::string& rkTable) const
{
    CURL* pkCurl = curl_easy_init();
    std::string kAnswer;
    const std::string kUrl = "http://127.0.0.1:" + std::to_string(m_iPort) + "/control";
    curl_easy_setopt(pkCurl, CURLOPT_URL, kUrl.c_str());
    curl_easy_setopt(pkCurl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(pkCurl, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(pkCurl, CURLOPT_WRITEFUNCTION, AppendAnswer);
    curl_easy_setopt(pkCurl, CURLOPT_WRITEDATA, &kAnswer);
    const CURLcode eResult = curl_easy_perform(pkCurl);
    curl_easy_cleanup(pkCurl);
    if (eResult != CURLE_OK)
        return -1;
    // The answer is {"counts": {"users": 1, ...}, ...}: read the table's number.
    const std::string kKey = "\"" + rkTable + "\": ";
    // The key includes the quotes, the colon and one space, so for users the number read starts
    // right after "users": and atoi stops at the comma. A table not listed gives -1, like a failed
    // request.
    const size_t uiAt = kAnswer.find(kKey);
    return uiAt == std::string::npos ? -1 : std::atoi(kAnswer.c_str() + uiAt + kKey.size());
}
