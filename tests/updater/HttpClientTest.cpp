/*
 * Tests the updater's HTTP client, mainly against a test server on 127.0.0.1. Get builds a
 * Transfer, Finish polls it to its end, and the test then reads status, body, length and error
 * text from it. The timings, the started-up state and the shared connection outlive a single
 * transfer, so SetUp and TearDown set them up and put them back around each test. Startup has to
 * come before the first transfer, since no connection can be created without it.
 */
#include "platform/os/Clock.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/updater/UpdateSite.h"
#include "tools/update_server/UpdateTestServer.h"
#include "updater/http/HTTPConnection.h"
#include "updater/http/HttpRequest.h"
#include "updater/http/HttpTimings.h"
#include "updater/http/Transfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// Short enough for the timeout case to end soon, and far below the 20000 ms after which Finish
// gives up.
constexpr int AnswerLimitMilliseconds = 600;

class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetHttpTimings().m_iStepMilliseconds = 20;
        GetHttpTimings().m_iAnswerMilliseconds = AnswerLimitMilliseconds;
        HTTPConnection::startup();
        // 3145745 bytes, an odd length, so the file never fills a whole number of buffers of an
        // even size.
        m_kFile = TestBytes(3 * 1024 * 1024 + 17, 5);
        m_kRoot.Write("file.bin", m_kFile);
        m_kRoot.Write("empty.bin", std::string());
    }

    void TearDown() override
    {
        // The connection is dropped while the client is still started up, and the next test begins
        // without one.
        DropSharedConnection();
        HTTPConnection::shutdown();
        // Assigning a fresh object restores every timing at once; otherwise later tests in the
        // same program would run with the short limits.
        GetHttpTimings() = HttpTimings();
    }

    // Polls a transfer until it ends.
    static void Finish(Transfer& transfer)
    {
        const std::int64_t start = Os::MonotonicMilliseconds();
        while (!transfer.Poll())
        {
            // The assertion leaves only Finish, so after a failure Get still returns the
            // unfinished transfer.
            ASSERT_LT(Os::MonotonicMilliseconds() - start, 20000) << "the transfer did not end";
            Os::SleepMilliseconds(5);
        }
    }

    std::unique_ptr<Transfer> Get(int port, const std::string& path, const std::string& proxyHost = "",
                                  int proxyPort = 0, const std::string& host = "127.0.0.1")
    {
        auto transfer = std::make_unique<Transfer>(host, proxyHost.empty() ? port : 8080, path, "", proxyHost,
                                                   proxyPort);
        Finish(*transfer);
        return transfer;
    }

    ScratchDirectory m_kRoot;
    std::vector<unsigned char> m_kFile;
};

TEST_F(HttpClientTest, DownloadsAFileWhole)
{
    UpdateTestServer server(m_kRoot.GetPath());
    const auto transfer = Get(server.GetPort(), "/file.bin?1a2b");
    EXPECT_EQ(transfer->GetStatus(), 200);
    // Body and length are asserted because memcmp below reads m_kFile.size() bytes from the body.
    ASSERT_NE(transfer->GetBody(), nullptr);
    ASSERT_EQ(transfer->GetContentLength(), static_cast<long long>(m_kFile.size()));
    EXPECT_EQ(std::memcmp(transfer->GetBody(), m_kFile.data(), m_kFile.size()), 0);
    EXPECT_EQ(transfer->GetReceivedBytes(), static_cast<long long>(m_kFile.size()));
    // GetData begins at the status line and GetBody after the headers, which the received count
    // above leaves out.
    EXPECT_EQ(std::string(transfer->GetData()).substr(0, 15), "HTTP/1.0 200 OK");

    const auto empty = Get(server.GetPort(), "/empty.bin");
    EXPECT_EQ(empty->GetStatus(), 200);
    // An empty file still has a body, of length 0, so a null body can mark an answer that is not
    // usable.
    EXPECT_NE(empty->GetBody(), nullptr);
    EXPECT_EQ(empty->GetContentLength(), 0);

    const auto missing = Get(server.GetPort(), "/none.bin");
    EXPECT_EQ(missing->GetStatus(), 404);
}

TEST_F(HttpClientTest, AnswersThatDisagreeWithTheirLengthHaveNoBody)
{
    struct Case
    {
        const char* m_acFault;
        // Null where the test checks only that the body is missing.
        const char* m_acError;
    };
    const std::vector<Case> cases = {
        {"long", nullptr},
        {"short", nullptr},
        {"close", nullptr},
        {"slow:1.5", "E406: receiving failed (timeout)"},
    };
    for (const Case& test : cases)
    {
        // The fault is given as path=fault when the server is built, so each case has a server of
        // its own.
        UpdateTestServer server(m_kRoot.GetPath(), {std::string("/file.bin=") + test.m_acFault});
        const auto transfer = Get(server.GetPort(), "/file.bin");
        EXPECT_EQ(transfer->GetBody(), nullptr) << test.m_acFault;
        if (test.m_acError)
        {
            EXPECT_EQ(transfer->GetErrorText().substr(0, std::strlen(test.m_acError)), test.m_acError);
        }
        // This case's server ends with the loop pass, so the next case must not inherit a
        // connection to it.
        DropSharedConnection();
    }
}

TEST_F(HttpClientTest, RequestsNameTheHostAndGoThroughTheProxy)
{
    // The echo fault answers with the request as the body, so the tests can compare exactly what
    // was sent.
    UpdateTestServer server(m_kRoot.GetPath(), {"/echo=echo"});
    const auto direct = Get(server.GetPort(), "/echo?x");
    ASSERT_NE(direct->GetBody(), nullptr);
    EXPECT_EQ(std::string(direct->GetBody()),
              "GET /echo?x HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(server.GetPort()) + "\r\n\r\n");
    // Ids tell connections apart: the same id later means the connection was used again, another
    // id that a new one was made.
    const unsigned int directId = GetSharedConnection()->GetId();

    // The server stands in for a proxy: the request names the real server.
    const auto proxied = Get(server.GetPort(), "/echo", "127.0.0.1", server.GetPort(), "update.test");
    ASSERT_NE(proxied->GetBody(), nullptr);
    EXPECT_EQ(std::string(proxied->GetBody()),
              "GET http://update.test:8080/echo HTTP/1.0\r\nHost: update.test:8080\r\n\r\n");
    const unsigned int proxyId = GetSharedConnection()->GetId();
    EXPECT_NE(proxyId, directId);
    // The same server through the same proxy keeps its connection.
    Get(server.GetPort(), "/echo", "127.0.0.1", server.GetPort(), "update.test");
    EXPECT_EQ(GetSharedConnection()->GetId(), proxyId);
    // Without a proxy, a transfer never matches a connection.
    Get(server.GetPort(), "/echo");
    const unsigned int secondDirect = GetSharedConnection()->GetId();
    Get(server.GetPort(), "/echo");
    EXPECT_NE(GetSharedConnection()->GetId(), secondDirect);
}

TEST_F(HttpClientTest, RequestTextIsOneEscapedLine)
{
    // The escaped line break keeps "X: y" inside the request line instead of starting a header.
    // Port 80 is left out of Host, while 8080 below is written.
    EXPECT_EQ(BuildRequest("h", 80, "/a b\r\nX: y", "", false), "GET /a%20b%0D%0AX:%20y HTTP/1.0\r\nHost: h\r\n\r\n");
    EXPECT_EQ(BuildRequest("h", 80, "/p", "", true), "GET http://h/p HTTP/1.0\r\nHost: h\r\n\r\n");
    // A form text turns the request into a POST. Its length is 3 for a=1, 1 for the ampersand and
    // 8 for b=234567, so 12.
    EXPECT_EQ(BuildRequest("h", 8080, "/form", "a=1&b=234567", false),
              "POST /form HTTP/1.0\r\nHost: h:8080\r\nContent-Type: application/x-www-form-urlencoded\r\n"
              "Content-Length: 12\r\n\r\na=1&b=234567");
}

TEST_F(HttpClientTest, StartupAndShutdownAreLogged)
{
    // SetUp has already started the client, so this second call logs E901. Startups are not
    // counted: the single shutdown below is enough to make createConnection return null.
    HTTPConnection::startup();
    HTTPConnection::shutdown();
    EXPECT_EQ(HTTPConnection::createConnection("127.0.0.1", 80, "", 0), nullptr);
    // Started again so that TearDown finds the client running.
    HTTPConnection::startup();
    EXPECT_TRUE(HTTPConnection::isStartedUp());
    std::ostringstream log;
    log << std::ifstream("logNet.txt").rdbuf();
    // Both lines were written before the last startup, so finding them also shows that a restart
    // keeps the earlier log.
    EXPECT_NE(log.str().find("(0) E901: already started up (clock:"), std::string::npos);
    EXPECT_NE(log.str().find("LOGFILE CLOSED"), std::string::npos);
}

TEST_F(HttpClientTest, RefusedConnectionEndsWithoutAnswer)
{
    int port = 0;
    {
        // The server ends with this block and leaves a port number on which it no longer listens.
        UpdateTestServer server(m_kRoot.GetPath());
        port = server.GetPort();
    }
    const auto transfer = Get(port, "/file.bin");
    EXPECT_EQ(transfer->GetBody(), nullptr);
    // Status 0 means that no answer came at all, unlike the 404 of a missing file.
    EXPECT_EQ(transfer->GetStatus(), 0);
    EXPECT_EQ(transfer->GetErrorText().substr(0, 4), "E401");
}

}  // namespace
