// The game-server exchange on loopback against the local game server
// (tools/game_server, SQLite in a scratch file):
// - SessionRoundTrip: one iteration is one request through a logged-in
//   session ("getranking" of a track with 9 rides) from Send until its
//   answer event was handed to the application: the round trip a state
//   waits for.
// - ServerThroughput/N: one iteration is 400 "newgame" requests from N
//   clients at once (each its own network and worker thread, all requests in
//   flight together); items_per_second is the requests per second the server
//   sustains.
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Network.h"
#include "platform/arbor/network/Session.h"

#include "tests/support/AnswerRecorder.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/RiderAccount.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

LocalGameServer& Server()
{
    static LocalGameServer s_kServer;
    return s_kServer;
}

// A logged-in player: its network, session and application.
struct Player
{
    explicit Player(const std::u16string& rkNick)
    {
        Network.SetServer("127.0.0.1", Server().GetPort(), LocalGameServer::PATH);
        Network.SetTimeout(60000);
        Session = std::make_unique<Wm3::Session>(&Network);
        Network.Send(RiderAccount::NewRegistration(rkNick), nullptr, nullptr);
        App.Pump(Network, 1);
        Session->Connect(1, "de", rkNick, RiderAccount::PASSWORD_HASH, "", RiderAccount::CLIENT_HASH);
        Session->Send(Request("startqualifyingmode"), nullptr, nullptr);
        App.Pump(Network, 2);
    }

    static Wm3::ClientRequest* Request(const char* acCommand)
    {
        auto* pkRequest = new Wm3::ClientRequest;
        pkRequest->AddCommand(acCommand);
        if (std::string(acCommand) != "startqualifyingmode")
        {
            pkRequest->AddParameter("track", 3);
            pkRequest->AddParameter("weather", 1);
        }
        return pkRequest;
    }

    AnswerRecorder App;
    Wm3::Network Network;
    std::unique_ptr<Wm3::Session> Session;
};

int g_iPlayers = 0;

std::u16string NextNick()
{
    std::u16string kNick = u"Bench";
    for (int i = ++g_iPlayers; i > 0; i /= 10)
        kNick += static_cast<char16_t>(u'0' + i % 10);
    return kNick;
}

void SessionRoundTrip(benchmark::State& rkState)
{
    if (!Server().Ready())
    {
        rkState.SkipWithError("the local game server did not start");
        return;
    }
    Player kPlayer(NextNick());
    for (auto _ : rkState)
    {
        const size_t uiBefore = kPlayer.App.Answers.size();
        kPlayer.Session->Send(Player::Request("getranking"), nullptr, nullptr);
        if (!kPlayer.App.Pump(kPlayer.Network, uiBefore + 1))
        {
            rkState.SkipWithError("no answer");
            return;
        }
    }
    rkState.counters["error"] = kPlayer.App.Answers.back().Error;
}

void ServerThroughput(benchmark::State& rkState)
{
    if (!Server().Ready())
    {
        rkState.SkipWithError("the local game server did not start");
        return;
    }
    const int iClients = static_cast<int>(rkState.range(0));
    const int iRequests = 400;
    std::vector<std::unique_ptr<Player>> kPlayers;
    for (int i = 0; i < iClients; ++i)
        kPlayers.push_back(std::make_unique<Player>(NextNick()));
    for (auto _ : rkState)
    {
        std::vector<size_t> kWanted;
        for (int i = 0; i < iClients; ++i)
        {
            Player& rkPlayer = *kPlayers[static_cast<size_t>(i)];
            const int iShare = iRequests / iClients;
            for (int k = 0; k < iShare; ++k)
                rkPlayer.Session->Send(Player::Request("newgame"), nullptr, nullptr);
            kWanted.push_back(rkPlayer.App.Answers.size() + static_cast<size_t>(iShare));
        }
        for (int i = 0; i < iClients; ++i)
        {
            Player& rkPlayer = *kPlayers[static_cast<size_t>(i)];
            if (!rkPlayer.App.Pump(rkPlayer.Network, kWanted[static_cast<size_t>(i)], 120000))
            {
                rkState.SkipWithError("answers missing");
                return;
            }
        }
    }
    rkState.SetItemsProcessed(rkState.iterations() * iRequests);
}

}  // namespace

BENCHMARK(SessionRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ServerThroughput)->Arg(1)->Arg(8)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
