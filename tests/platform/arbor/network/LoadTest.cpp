/*
 * Runs twenty clients in one process against a local game server and checks that two hundred rides
 * sent together are all stored and that the clients then read one and the same ranking. Each phase
 * queues its requests on all clients before PumpAll collects the answers, so the requests of
 * different clients overlap. A client's answers pile up in one list and are found by position: 0
 * registration, 1 log-in, 2 to 11 new games, 12 to 21 stored rides, 22 the ranking.
 */
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Network.h"
#include "platform/arbor/network/Session.h"

#include "tests/support/AnswerRecorder.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/RiderAccount.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Wm3::ClientRequest;

using RiderAccount::CLIENT_HASH;
using RiderAccount::PASSWORD_HASH;
// Nicks end in 'A' plus the client's index, so more than 26 clients would run past the letters.
const int CLIENTS = 20;
const int RIDES_PER_CLIENT = 10;

// One player's game: its own network (worker thread), session and
// application.
struct Client
{
    AnswerRecorder App;
    Wm3::Network Network;
    // Declared last and so destroyed first: the session holds the address of Network.
    std::unique_ptr<Wm3::Session> Session;
};

// The new games and the ranking query share these values, so the ranking asked for covers the
// rides sent.
void AddQualifying(ClientRequest& rkRequest)
{
    rkRequest.AddParameter("track", 3);
    rkRequest.AddParameter("weather", 1);
}

// Pumps every client until each has uiCount answers in all.
bool PumpAll(std::vector<std::unique_ptr<Client>>& rkClients, size_t uiCount)
{
    // Clients are waited for in turn, so the limit of 60000 holds for each one and not for the
    // whole round. The count includes the answers of earlier phases.
    for (auto& pkClient : rkClients)
    {
        if (!pkClient->App.Pump(pkClient->Network, uiCount, 60000))
            return false;
    }
    return true;
}

TEST(GameServerLoadTest, TwoHundredRidesFromTwentyClientsAreAllStoredAndRankingsAgree)
{
    LocalGameServer kServer;
    ASSERT_TRUE(kServer.Ready());
    std::vector<std::unique_ptr<Client>> kClients;
    for (int i = 0; i < CLIENTS; ++i)
    {
        auto pkClient = std::make_unique<Client>();
        pkClient->Network.SetServer("127.0.0.1", kServer.GetPort(), LocalGameServer::PATH);
        pkClient->Network.SetTimeout(60000);
        pkClient->Session = std::make_unique<Wm3::Session>(&pkClient->Network);
        const std::u16string kNick = u"Rider" + std::u16string(1, static_cast<char16_t>(u'A' + i));
        pkClient->Session->Connect(1, "de", kNick, PASSWORD_HASH, "", CLIENT_HASH);

        // Registration bypasses the session. The session sends its first request only after the
        // registrations are answered, because its log-in needs the account.
        ClientRequest* pkRegister = RiderAccount::NewRegistration(kNick);
        ASSERT_TRUE(pkClient->Network.Send(pkRegister, nullptr, nullptr));
        kClients.push_back(std::move(pkClient));
    }
    ASSERT_TRUE(PumpAll(kClients, 1));

    // Log in (one request each), then ten games each at once.
    for (auto& pkClient : kClients)
    {
        auto* pkRequest = new ClientRequest;
        pkRequest->AddCommand("startqualifyingmode");
        ASSERT_TRUE(pkClient->Session->Send(pkRequest, nullptr, nullptr));
    }
    ASSERT_TRUE(PumpAll(kClients, 2));
    for (auto& pkClient : kClients)
    {
        // The last answer is still that of the log-in, as nothing has been pumped since.
        ASSERT_EQ(pkClient->App.Answers.back().Error, 0);
        for (int i = 0; i < RIDES_PER_CLIENT; ++i)
        {
            auto* pkRequest = new ClientRequest;
            pkRequest->AddCommand("newgame");
            AddQualifying(*pkRequest);
            ASSERT_TRUE(pkClient->Session->Send(pkRequest, nullptr, nullptr));
        }
    }
    ASSERT_TRUE(PumpAll(kClients, 2 + RIDES_PER_CLIENT));

    // All 200 rides at once.
    for (size_t c = 0; c < kClients.size(); ++c)
    {
        Client& rkClient = *kClients[c];
        for (int i = 0; i < RIDES_PER_CLIENT; ++i)
        {
            // Skips the registration and the log-in: ride 0 uses answer 2, ride 9 answer 11. The
            // reference holds because no answers are pumped inside this loop.
            const AnswerRecorder::Answer& rkGame = rkClient.App.Answers[2 + static_cast<size_t>(i)];
            ASSERT_EQ(rkGame.Error, 0);
            auto* pkRequest = new ClientRequest;
            pkRequest->AddCommand("sendgame");
            pkRequest->AddParameter("credit", std::stoi(rkGame.Columns[0][0]));
            pkRequest->AddParameter("data", "ride text");
            // The times are all different, so the ranking order is fixed: client 0 has 60000 to
            // 60009, client 1 starts at 60100, and client 19 ends at 61909.
            pkRequest->AddParameter("time", 60000 + static_cast<int>(c) * 100 + i);
            ASSERT_TRUE(rkClient.Session->Send(pkRequest, nullptr, nullptr));
        }
    }
    ASSERT_TRUE(PumpAll(kClients, 2 + 2 * RIDES_PER_CLIENT));
    for (auto& pkClient : kClients)
    {
        for (size_t i = 2 + RIDES_PER_CLIENT; i < pkClient->App.Answers.size(); ++i)
            EXPECT_EQ(pkClient->App.Answers[i].Error, 0);
    }
    EXPECT_EQ(kServer.Count("rides"), CLIENTS * RIDES_PER_CLIENT);

    // Twenty rankings at once: the same text for everyone, fastest first.
    for (auto& pkClient : kClients)
    {
        auto* pkRequest = new ClientRequest;
        pkRequest->AddCommand("getranking");
        AddQualifying(*pkRequest);
        pkRequest->AddParameter("maxquantity", 9);
        ASSERT_TRUE(pkClient->Session->Send(pkRequest, nullptr, nullptr));
    }
    ASSERT_TRUE(PumpAll(kClients, 3 + 2 * RIDES_PER_CLIENT));
    const std::string kRanking = kClients[0]->App.Answers.back().Columns[0].at(0);
    // Searching backwards from position 0 tests for a prefix. RiderB comes second with 60100
    // although RiderA also rode 60001, so a rider is listed once, with the best time.
    EXPECT_EQ(kRanking.rfind("1,RiderA,60000,2,RiderB,60100,", 0), 0u) << kRanking;
    for (auto& pkClient : kClients)
        EXPECT_EQ(pkClient->App.Answers.back().Columns[0].at(0), kRanking);
}

}  // namespace
