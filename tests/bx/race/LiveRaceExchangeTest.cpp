/*
 * Checks the request texts that LiveRaceRequests builds and the values that LiveRaceAnswers reads
 * out of an answer, then both together against a local game server. The first tests compare
 * request bodies, which Body cuts out of the encoded request. The answer tests write command and
 * column lines by hand and pass them through Answered into a real ClientRequest. The last test
 * sends a ride as one rider, fetches it as another rider's ghost and compares the two records.
 */
#include "bx/race/LiveRaceAnswers.h"
#include "bx/race/LiveRaceRequests.h"
#include "bx/race/RaceDataText.h"
#include "bx/race/RegisterRaceFactories.h"

#include "platform/arbor/network/ClientRequest.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/OnlineRider.h"
#include "RideFixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace {

using Wm3::ClientRequest;
using Wm3::Pointer;
using Race = LiveRaceRequests::Race;

std::string Body(ClientRequest* pkRequest)
{
    // The counted pointer holds the request while it is encoded, so a request passed in as a fresh
    // raw pointer has an owner here.
    const Pointer<ClientRequest> pkHeld = pkRequest;
    std::string kBody = pkHeld->Encode({});
    // Cuts the 13 characters of the first line by length without comparing them; what the tests
    // see starts at the first command.
    return kBody.substr(std::strlen("BX-REQUEST 1\n"));
}

// Puts the success header in front of rkBody, so a test writes only commands and columns. The
// request gets its command names before it reads the answer. A failed read is reported but does
// not end the test, and the request is still returned.
Pointer<ClientRequest> Answered(const std::vector<const char*>& rkCommands, const std::string& rkBody)
{
    Pointer<ClientRequest> pkRequest = new ClientRequest;
    for (const char* acName : rkCommands)
        pkRequest->AddCommand(acName);
    const std::string kAnswer = "BX-ANSWER 1\nerror 0\n" + rkBody;
    EXPECT_TRUE(pkRequest->ReadAnswer(kAnswer.data(), kAnswer.size()));
    return pkRequest;
}

TEST(LiveRaceRequests, CommandsAndParametersComeInTheirOrder)
{
    // With -1 as the third value the race is named by weather and track; with 7 it is named by the
    // tournament id alone, and the 3 is not sent. The fourth value is the ghost mode: 0 adds no
    // getghost command, 5 sends the last value as its parameter, and 1 leaves that value out, so
    // "ignored" must not appear.
    const Race QUALIFYING_NO_GHOST = {1, 3, -1, 0, u""};
    const Race QUALIFYING_TIME_GHOST = {1, 3, -1, 5, u"83456"};
    const Race TOURNAMENT_BEST_GHOST = {2, 3, 7, 1, u"ignored"};
    EXPECT_EQ(Body(LiveRaceRequests::NewGame(QUALIFYING_NO_GHOST)), "command newgame\nint weather 1\nint track 3\n");
    EXPECT_EQ(Body(LiveRaceRequests::NewGame(QUALIFYING_TIME_GHOST)),
              "command newgame\nint weather 1\nint track 3\n"
              "command getghost\nint mode 5\nwide parameter 83456\nint track 3\nint weather 1\n");
    EXPECT_EQ(Body(LiveRaceRequests::NewGame(TOURNAMENT_BEST_GHOST)),
              "command newgame\nint tournamentid 7\ncommand getghost\nint mode 1\nint tournamentid 7\n");
    // The ghost request has getghost first, and its newgame names track before weather, the
    // reverse of NewGame. The comparison is on the whole text, so a change in either order fails
    // here.
    EXPECT_EQ(Body(LiveRaceRequests::Ghost(QUALIFYING_TIME_GHOST)),
              "command getghost\nint mode 5\nwide parameter 83456\nint track 3\nint weather 1\n"
              "command newgame\nint track 3\nint weather 1\n");
    EXPECT_EQ(Body(LiveRaceRequests::SendGame(QUALIFYING_NO_GHOST, {42, "ride", 90000}, false)),
              "command sendgame\nint credit 42\ntext data ride\nint time 90000\n"
              "command newgame\nint track 3\nint weather 1\n"
              "command getranking\nint track 3\nint weather 1\nint maxquantity 9\n");
}

TEST(LiveRaceRequests, ADevelopersRideIsSentOneHourSlower)
{
    const Race kRace = {2, 3, 7, 0, u""};
    // One hour is 3600000 ms, so 90000 becomes 3690000.
    EXPECT_NE(Body(LiveRaceRequests::SendGame(kRace, {1, "r", 90000}, true)).find("int time 3690000\n"),
              std::string::npos);
    // Adding the hour to INT_MAX - 5 would overflow an int; the time stops at 2147483647 instead.
    EXPECT_NE(Body(LiveRaceRequests::SendGame(kRace, {1, "r", INT_MAX - 5}, true)).find("int time 2147483647\n"),
              std::string::npos);
}

TEST(LiveRaceRequests, ARetrySendsTheRideAsItWasAtTheFinish)
{
    RegisterRaceFactories();
    const Pointer<RaceData> spkRide = MakeRide();
    const Race kRace = {1, 3, -1, 0, u""};
    LiveRaceRequests::SentRide kSent;
    // The capture takes the time and the encoded text out of the record, so kSent no longer
    // depends on what happens to spkRide.
    ASSERT_TRUE(LiveRaceRequests::CaptureRide(77, spkRide, kSent));
    EXPECT_EQ(kSent.Time, 34567);
    const std::string kFirst = Body(LiveRaceRequests::SendGame(kRace, kSent, false));
    // The bike rides on after the finish: its record's time and key events
    // move on, the retry sends what the first attempt sent.
    spkRide->m_iTime = 41000;
    spkRide->m_spkKeyEvents->Push(1500, 2, true);
    EXPECT_EQ(Body(LiveRaceRequests::SendGame(kRace, kSent, false)), kFirst);
    EXPECT_NE(kFirst.find("int credit 77\n"), std::string::npos);
    EXPECT_NE(kFirst.find("int time 34567\n"), std::string::npos);
    // Without a record there is nothing to capture, and the call answers false.
    EXPECT_FALSE(LiveRaceRequests::CaptureRide(77, nullptr, kSent));
}

TEST(LiveRaceRequests, AGhostTimeIsTypedAsMinutesAndSeconds)
{
    // 1:23.456 is 60000 + 23456 = 83456 ms, and the 5 in 23.5 is a decimal fraction, so it counts
    // 500 ms. Empty or unreadable input gives 0. 99999999 minutes are far beyond an int in
    // milliseconds and end at INT_MAX.
    const std::pair<std::u16string, std::u16string> CASES[] = {
        {u"1:23.456", u"83456"}, {u"23.5", u"23500"}, {u"2:00", u"120000"}, {u"", u"0"}, {u"abc", u"0"},
        {u"99999999:0", u"2147483647"}};
    for (const auto& [kTyped, kStored] : CASES)
        EXPECT_EQ(LiveRaceRequests::GhostTimeParameter(kTyped), kStored);
}

TEST(LiveRaceAnswers, CommandsCountOnlyUnderTheirOwnNameAndWithTheirColumns)
{
    // Ghost mode 0: the statistics command behind newgame is no ghost.
    auto kNewGame = LiveRaceAnswers::ReadNewGame(
        *Answered({"newgame", "stats_player"}, "command newgame\ncolumn 5\ncolumn 900000\ncolumn 3\n"
                                               "command stats_player\ncolumn 1\ncolumn x\n"));
    EXPECT_EQ(kNewGame.Found, 1);
    EXPECT_TRUE(kNewGame.HasGame);
    EXPECT_EQ(kNewGame.Credit, 5);
    // The answer carries 900000 milliseconds, which are read as 900 seconds.
    EXPECT_EQ(kNewGame.GameSeconds, 900.0);
    EXPECT_FALSE(kNewGame.HasGhost);

    // The ghost dialog needs more than two newgame columns.
    auto kGhost = LiveRaceAnswers::ReadGhost(
        *Answered({"getghost", "newgame"}, "command getghost\ncolumn 1\ncolumn RIDE\ncommand newgame\ncolumn 5\ncolumn 9\n"));
    EXPECT_EQ(kGhost.Found, 1);
    EXPECT_EQ(std::string(kGhost.GhostText), "RIDE");
    EXPECT_FALSE(kGhost.HasGame);

    // The empty column between the two messages is skipped. The ranking is one column of
    // comma-separated triples of rank, name and time; the trailing "4,x" lacks its time and gives
    // no row.
    const std::string kGood = "command sendgame\ncolumn 2\ncolumn 1\ncolumn first\ncolumn \ncolumn second\n"
                              "command newgame\ncolumn 6\ncolumn 900000\ncolumn 3\n"
                              "command getranking\ncolumn 1,rider1,61000,2,rider2,62500,57,rider3,70000,4,x\n";
    auto kSend = LiveRaceAnswers::ReadSendGame(*Answered({"sendgame", "newgame", "getranking", "stats_player"},
                                                         kGood + "command stats_player\ncolumn 1\ncolumn 2\n"));
    // The stats_player command is answered as well but does not raise the count, nor is it taken
    // for a ghost.
    EXPECT_EQ(kSend.Found, LiveRaceAnswers::SEND_GAME_NEEDED);
    EXPECT_EQ(kSend.Messages, (std::vector<std::u16string>{u"first", u"second"}));
    EXPECT_EQ(kSend.Ranks, (std::vector<int>{1, 2, 57}));
    EXPECT_EQ(kSend.Names, (std::vector<std::u16string>{u"rider1", u"rider2", u"rider3"}));
    EXPECT_EQ(kSend.Times, (std::vector<int>{61000, 62500, 70000}));
    EXPECT_FALSE(kSend.HasGhost);

    // getranking failed: two commands are not enough.
    auto kTwo = LiveRaceAnswers::ReadSendGame(*Answered(
        {"sendgame", "newgame", "getranking"},
        "command sendgame\ncolumn 0\ncolumn 1\ncolumn m\ncommand newgame\ncolumn 6\ncolumn 9\ncolumn 3\n"));
    EXPECT_EQ(kTwo.Found, 2);
}

TEST(LiveRaceAnswers, TheMessageCountCannotOverflowTheColumnBound)
{
    struct Case
    {
        const char* N;
        size_t Messages;
    };
    // The body offers three message columns. A count of 0 lets two of them through, 1 lets all
    // three through, and negative counts give none. With 2147483647 a bound computed as count plus
    // an offset would overflow an int; the reader must still stop at the last column there is.
    const Case CASES[] = {{"2147483647", 3}, {"-1", 0}, {"-2147483648", 0}, {"0", 2}, {"1", 3}};
    for (const Case& rkCase : CASES)
    {
        const std::string kBody = std::string("command sendgame\ncolumn ") + rkCase.N +
                                  "\ncolumn 1\ncolumn a\ncolumn b\ncolumn c\n";
        const auto kAnswer = LiveRaceAnswers::ReadSendGame(*Answered({"sendgame"}, kBody));
        EXPECT_EQ(kAnswer.Found, 1) << rkCase.N;
        EXPECT_EQ(kAnswer.Messages.size(), rkCase.Messages) << rkCase.N;
    }
}

TEST(LiveRaceExchange, ARideSentToTheServerComesBackAsAnotherRidersGhost)
{
    RegisterRaceFactories();
    LocalGameServer kServer;
    // The exchanges below need a running server, so the test ends here without one.
    ASSERT_TRUE(kServer.Ready());
    const Pointer<RaceData> spkRide = MakeRide();
    Wm3::String kText;
    ASSERT_TRUE(EncodeRaceData(kText, spkRide));

    OnlineRider kFirst(kServer, u"Jorg");
    const Race kRace = {1, 3, -1, 0, u""};
    const auto kGame = LiveRaceAnswers::ReadNewGame(*kFirst.Exchange(LiveRaceRequests::NewGame(kRace)));
    ASSERT_TRUE(kGame.HasGame);
    EXPECT_EQ(kGame.GameSeconds, 900.0);
    // The credit from the newgame answer goes back with the ride, so the newgame exchange has to
    // come first.
    const auto kSent = LiveRaceAnswers::ReadSendGame(
        *kFirst.Exchange(LiveRaceRequests::SendGame(kRace, {kGame.Credit, kText, spkRide->m_iTime}, false)));
    ASSERT_GE(kSent.Found, LiveRaceAnswers::SEND_GAME_NEEDED);
    EXPECT_EQ(kSent.Names, (std::vector<std::u16string>{u"Jorg"}));
    EXPECT_EQ(kSent.Times, (std::vector<int>{34567}));
    EXPECT_FALSE(kSent.Messages.empty());

    // A second rider asks for the best ride as ghost.
    OnlineRider kSecond(kServer, u"Mia");
    const Race kWithGhost = {1, 3, -1, 1, u""};
    const auto kGhost = LiveRaceAnswers::ReadNewGame(*kSecond.Exchange(LiveRaceRequests::NewGame(kWithGhost)));
    // Both newgame and getghost were answered.
    EXPECT_EQ(kGhost.Found, 2);
    ASSERT_TRUE(kGhost.HasGhost);
    const Pointer<RaceData> spkGhost = DecodeRaceData(kGhost.GhostText);
    ASSERT_NE(spkGhost, nullptr);
    ExpectSameRide(*spkRide, *spkGhost);
    // Asking for the ghost started a game for the second rider but stored no second ride.
    EXPECT_EQ(kServer.Count("rides"), 1);
}

}  // namespace
