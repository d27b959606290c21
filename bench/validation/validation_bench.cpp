// Validation throughput of one process against the local game server: N
// riders (8 unless told) each send a qualifying ride on the demo
// installation's forest track, steered along the centre line; then one
// headless validation mode fetches, re-simulates and reports every ride.
// The wall time runs from the mode's log-in until the last report has been
// answered, server round trips included. Prints the rides, their ride
// seconds, the wall seconds and the throughput in ride seconds per wall
// second.
//
// Usage: validation_bench [-rides N] [-installation DIR]
#include "bx/race/LiveRaceAnswers.h"
#include "bx/race/LiveRaceRequests.h"
#include "bx/race/RaceDataText.h"
#include "bx/race/StateRaceGetGames.h"
#include "bx/race/StateRaceSetChecked.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Network.h"
#include "platform/arbor/network/Session.h"
#include "tests/support/AnswerRecorder.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/RiderAccount.h"
#include "tools/race_runner/HeadlessValidation.h"
#include "tools/race_runner/RaceRunner.h"
#include "tools/race_runner/RunnerTrack.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The answered request, or null when no answer came.
Wm3::Pointer<Wm3::ClientRequest> Exchange(AnswerRecorder& rkApp, Wm3::Network& rkNetwork, Wm3::Session& rkSession,
                                          Wm3::ClientRequest* pkRequest)
{
    Wm3::Pointer<Wm3::ClientRequest> spkHeld = pkRequest;
    if (!rkSession.Send(pkRequest, nullptr, nullptr) || !rkApp.Pump(rkNetwork, rkApp.Answers.size() + 1))
        return nullptr;
    return spkHeld;
}

// Registers the rider and sends its ride; the ride's time, or -1.
int SendRide(const LocalGameServer& rkServer, RunnerTrack& rkTrack, const std::u16string& rkNick)
{
    AnswerRecorder kApp;
    Wm3::Network kNetwork;
    kNetwork.SetServer("127.0.0.1", rkServer.GetPort(), LocalGameServer::PATH);
    kNetwork.Send(RiderAccount::NewRegistration(rkNick), nullptr, nullptr);
    if (!kApp.Pump(kNetwork, 1))
        return -1;
    Wm3::Session kSession(&kNetwork);
    kSession.Connect(1, "de", rkNick, RiderAccount::PASSWORD_HASH, "", RiderAccount::CLIENT_HASH);
    const LiveRaceRequests::Race kRace = {1, rkTrack.GetId(), -1, 0, u""};
    const auto spkGame = Exchange(kApp, kNetwork, kSession, LiveRaceRequests::NewGame(kRace));
    if (!spkGame)
        return -1;
    const auto kGame = LiveRaceAnswers::ReadNewGame(*spkGame);
    if (!kGame.HasGame)
        return -1;
    const RaceResult kRide = RunScriptedRace(rkTrack, RaceData::Qualifying, kGame.Credit);
    Wm3::String kText;
    if (kRide.m_iState != RaceData::Finished || !EncodeRaceData(kText, kRide.m_spkRecord))
        return -1;
    const LiveRaceRequests::SentRide kSentRide = {kGame.Credit, kText, kRide.m_iTime};
    const auto spkSent = Exchange(kApp, kNetwork, kSession, LiveRaceRequests::SendGame(kRace, kSentRide, false));
    return spkSent && spkSent->GetError() == 0 ? kRide.m_iTime : -1;
}

}  // namespace

int main(int iArgc, char** apcArgv)
{
    int iRides = 8;
    std::string kInstallation = BX_DEMO_INSTALLATION;
    for (int i = 1; i + 1 < iArgc; i += 2)
    {
        if (std::strcmp(apcArgv[i], "-rides") == 0)
            iRides = std::atoi(apcArgv[i + 1]);
        else if (std::strcmp(apcArgv[i], "-installation") == 0)
            kInstallation = apcArgv[i + 1];
    }
    LocalGameServer kServer;
    std::string kError;
    std::unique_ptr<RunnerTrack> pkTrack = RunnerTrack::Load(kInstallation.c_str(), false, "forest", kError);
    if (!kServer.Ready() || !pkTrack)
    {
        std::fprintf(stderr, "validation_bench: %s\n", kServer.Ready() ? kError.c_str() : "no game server");
        return 1;
    }
    {
        AnswerRecorder kApp;
        Wm3::Network kNetwork;
        kNetwork.SetServer("127.0.0.1", kServer.GetPort(), LocalGameServer::PATH);
        kNetwork.Send(RiderAccount::NewRegistration(u"Checker"), nullptr, nullptr);
        kApp.Pump(kNetwork, 1);
    }
    long long llRideMs = 0;
    for (int i = 0; i < iRides; ++i)
    {
        const std::u16string kNick = u"Rider" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                     std::u16string(1, static_cast<char16_t>(u'a' + i / 26));
        const int iTime = SendRide(kServer, *pkTrack, kNick);
        if (iTime < 0)
        {
            std::fprintf(stderr, "validation_bench: ride %d was not sent\n", i);
            return 1;
        }
        llRideMs += iTime;
    }

    HeadlessValidation kRun(*pkTrack, "127.0.0.1", kServer.GetPort(), LocalGameServer::PATH, -1);
    const auto kStart = std::chrono::steady_clock::now();
    kRun.Start({1, "de", u"Checker", RiderAccount::PASSWORD_HASH, RiderAccount::CLIENT_HASH});
    int iReports = 0;
    int iKept = 0;
    const Wm3::ModeState* pkLast = nullptr;
    const Wm3::ModeState* pkAsking = kRun.GetMode().GetGamesState();
    while (iReports < iRides || kRun.GetMode().GetState() != pkAsking)
    {
        if (std::chrono::steady_clock::now() - kStart > std::chrono::minutes(10))
        {
            std::fprintf(stderr, "validation_bench: %d of %d rides reported in 10 minutes\n", iReports, iRides);
            return 1;
        }
        kRun.RunFrame();
        const Wm3::ModeState* pkState = kRun.GetMode().GetState();
        if (pkState != pkLast && pkState && pkState->IsDerived(StateRaceSetChecked::TYPE))
        {
            ++iReports;
            iKept += static_cast<const StateRaceSetChecked*>(pkState)->GetLevel() == 2 ? 1 : 0;
        }
        pkLast = pkState;
    }
    const double dWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
    const double dRide = static_cast<double>(llRideMs) / 1000.0;
    std::printf("rides: %d (kept %d)\nride_seconds: %.1f\nwall_seconds: %.3f\nride_seconds_per_wall_second: %.1f\n",
                iRides, iKept, dRide, dWall, dRide / dWall);
    return iKept == iRides ? 0 : 1;
}
