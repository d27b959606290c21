/*
 * Tests the server without starting any process. Request lines go straight into HandleRequest,
 * options go in through Start, and the results are read from the reply or with GetParameter.
 */
#include "base/watchdog/WinWatchdogServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ReplyCase
{
    const char* Request;  // a request line without its "<"
    bool Success;
    const char* Reply;    // the reply fields joined by EncodeLine
};

TEST(WinWatchdogServer, AnswersRequestsAsTheCommandTableSays)
{
    // The cases run in order on one server, and later ones depend on earlier ones: versionhash
    // reads as empty at first, then as 0123, then as 4567 after the second set. An unset parameter
    // counts as success with an empty value, not as an error.
    const std::vector<ReplyCase> cases{
        {"GetParameter;versionhash", true, ""},
        {"SetParameter;versionhash", false, "invalid number of arguments"},
        {"SetParameter;versionhash;0123", true, ""},
        {"GetParameter;versionhash", true, "0123"},
        {"SetParameter;versionhash;4567", true, ""},
        {"GetParameter;versionhash", true, "4567"},
        {"SetParameter;text;a\\59b\\10", true, ""},
        {"GetParameter;text", true, "a\\59b\\10"},
        {"getparameter;versionhash", false, "unknown command"},
        {"", false, "unknown command"},
        {"Nonsense;1;2", false, "unknown command"},
        {"GetParameter", false, "invalid number of arguments"},
        {"GetParameter;a;b", false, "invalid number of arguments"},
        {"Schedule;a;b;c", false, "invalid number of arguments"},
        {"Execute;a;b;c;d;e", false, "invalid number of arguments"},
        {"GetParameter;\\99", false, "could not decode"},
        {"GetParameter;\\5", false, "could not decode"},
        {"SetExitCode;5", false, "invalid exit code"},
    };
    Wm3::WinWatchdogServer server;
    for (const ReplyCase& entry : cases)
    {
        // The junk must be gone after each call, also where the expected reply is empty.
        Wm3::String reply("junk");
        EXPECT_EQ(server.HandleRequest("server", entry.Request, reply), entry.Success) << entry.Request;
        EXPECT_STREQ(reply, entry.Reply) << entry.Request;
    }
}

TEST(WinWatchdogServer, StartRunsEveryCommandOptionInOrder)
{
    Wm3::WinWatchdogServer server;
    // The program name and "-x 2" are passed over. Setting "a" twice makes the order visible: 2
    // remains only if the second command runs after the first.
    server.Start("server", "updater -command SetParameter;a;1 -x 2 -command SetParameter;a;2 -command "
                           "SetParameter;b;3",
                 nullptr);
    Wm3::String a, b;
    server.GetParameter("a", a);
    server.GetParameter("b", b);
    EXPECT_STREQ(a, "2");
    EXPECT_STREQ(b, "3");
}

TEST(WinWatchdogServer, RequestsToUnknownChildrenAndUnknownNumbersFail)
{
    Wm3::WinWatchdogServer server;
    Wm3::TArray<Wm3::String> fields;
    bool error = false;
    // No number is handed out for a child that does not exist, so request 0 is unknown in the next
    // check.
    EXPECT_EQ(server.SendRequest("game", "GetStat", fields), -1);
    EXPECT_FALSE(server.GetRequestResult(0, error, fields));
    EXPECT_FALSE(server.Poll());
}

}  // namespace
