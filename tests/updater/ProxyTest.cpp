/*
 * Checks how a proxy setting is split into host and port, and how the path of a version file is
 * put together.
 */
#include "updater/client/Proxy.h"
#include "updater/client/UpdaterSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(ProxyTest, ProxyServerTextGivesHostAndPort)
{
    struct Case
    {
        const char* m_acText;
        const char* m_acHost;
        int m_iPort;
    };
    // A bare host gets port 8080. An empty field ends the search, so the http entry after ";;" is
    // not found.
    const Case cases[] = {
        {"ftp=a:21;http=b:3128", "b", 3128},
        {"FTP=a:21;HTTP=b:3128;https=c:1", "b", 3128},
        {"c", "c", 8080},
        {"c:81", "c", 81},
        {"ftp=a:21;https=c:1", "", 0},
        {"ftp=a:21;;http=b:3128", "", 0},
        {"", "", 0},
    };
    for (const Case& test : cases)
    {
        Wm3::String host;
        // Starts at a value no case expects, so the parser has to store the 0 itself.
        int port = -1;
        ParseProxyServer(test.m_acText, host, port);
        EXPECT_EQ(host, test.m_acHost) << test.m_acText;
        EXPECT_EQ(port, test.m_iPort) << test.m_acText;
    }
    EXPECT_EQ(GetField("a;;c", ';', 1), "");
    EXPECT_EQ(GetField("a;;c", ';', 2), "c");
    EXPECT_EQ(GetField("a;;c", ';', 3), "");
}

TEST(ProxyTest, VersionFilePathsOfNormalAndTestRuns)
{
    EXPECT_EQ(VersionFilePath("bike", "2", "full", ""), "/bike/versions/version.2.full.txt.bin");
    EXPECT_EQ(VersionFilePath("bike", "2", "full", "secretdir"), "/secretdir/test/version.2.full.txt.bin");
}

}  // namespace
