// Validation throughput against one local game server: for each process
// count P (1 unless told), P x N riders (N 8 unless told) each send a
// qualifying ride on the demo installation's forest track, steered along the
// centre line; then P validation processes, each a headless validation mode
// logged in as the same checker, fetch, re-simulate and report the rides
// until the server has none left for them. The wall time runs from the
// start of the processes (their log-ins included) until the last has ended,
// every server round trip included. Prints per process count the rides, how
// many were judged (each must be judged once) and kept, their ride seconds,
// the wall seconds and the throughput in ride seconds per wall second, in
// all and per process.
//
// Usage: validation_bench [-rides N] [-processes P[,P...]] [-installation DIR]
#include "bx/race/LiveRaceAnswers.h"
#include "bx/race/LiveRaceRequests.h"
#include "bx/race/RaceDataText.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Network.h"
#include "platform/arbor/network/Session.h"
#include "tests/support/AnswerRecorder.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/RiderAccount.h"
#include "tools/race_runner/RaceRunner.h"
#include "tools/race_runner/RunnerTrack.h"
#include "tools/race_runner/ValidationProcesses.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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


// Rides of P x N riders sent to a new server, then judged by P processes;
// false when a ride was not sent, not judged or judged twice.
bool RunWithProcesses(RunnerTrack& rkTrack, int iProcesses, int iRidesPerProcess)
{
    LocalGameServer kServer;
    if (!kServer.Ready())
    {
        std::fprintf(stderr, "validation_bench: no game server\n");
        return false;
    }
    {
        AnswerRecorder kApp;
        Wm3::Network kNetwork;
        kNetwork.SetServer("127.0.0.1", kServer.GetPort(), LocalGameServer::PATH);
        kNetwork.Send(RiderAccount::NewRegistration(u"Checker"), nullptr, nullptr);
        kApp.Pump(kNetwork, 1);
    }
    const int iRides = iProcesses * iRidesPerProcess;
    long long llRideMs = 0;
    for (int i = 0; i < iRides; ++i)
    {
        std::u16string kNick = u"Rider";
        for (int iRest = i; iRest > 0 || kNick.size() == 5; iRest /= 26)
            kNick += static_cast<char16_t>(u'a' + iRest % 26);
        const int iTime = SendRide(kServer, rkTrack, kNick);
        if (iTime < 0)
        {
            std::fprintf(stderr, "validation_bench: ride %d was not sent\n", i);
            return false;
        }
        llRideMs += iTime;
    }

    const ValidationProcesses::Result kTotal =
        ValidationProcesses::Run(rkTrack, kServer.GetPort(), LocalGameServer::PATH, iProcesses, u"Checker",
                                 RiderAccount::PASSWORD_HASH, RiderAccount::CLIENT_HASH);
    if (!kTotal.Completed)
    {
        std::fprintf(stderr, "validation_bench: a validation process failed or ran out of time\n");
        return false;
    }
    const double dWall = kTotal.WallSeconds;
    const double dRide = static_cast<double>(llRideMs) / 1000.0;
    std::printf("processes: %d\nrides: %d (judged %d, kept %d)\nride_seconds: %.1f\nwall_seconds: %.3f\n"
                "ride_seconds_per_wall_second: %.1f\nper_process: %.1f\n\n",
                iProcesses, iRides, kTotal.Reports, kTotal.Kept, dRide, dWall, dRide / dWall,
                dRide / dWall / iProcesses);
    std::fflush(stdout);
    return kTotal.Reports == iRides && kTotal.Kept == iRides;
}

}  // namespace

int main(int iArgc, char** apcArgv)
{
    int iRides = 8;
    std::vector<int> kProcessCounts;
    std::string kInstallation = BX_DEMO_INSTALLATION;
    for (int i = 1; i + 1 < iArgc; i += 2)
    {
        if (std::strcmp(apcArgv[i], "-rides") == 0)
            iRides = std::atoi(apcArgv[i + 1]);
        else if (std::strcmp(apcArgv[i], "-installation") == 0)
            kInstallation = apcArgv[i + 1];
        else if (std::strcmp(apcArgv[i], "-processes") == 0)
        {
            for (const char* acAt = apcArgv[i + 1]; *acAt;)
            {
                char* acEnd = nullptr;
                const long lCount = std::strtol(acAt, &acEnd, 10);
                if (acEnd == acAt || lCount < 1 || lCount > 256)
                {
                    std::fprintf(stderr, "validation_bench: -processes takes counts from 1 to 256, like 1,2,4\n");
                    return 1;
                }
                kProcessCounts.push_back(static_cast<int>(lCount));
                acAt = *acEnd == ',' ? acEnd + 1 : acEnd;
            }
        }
    }
    if (kProcessCounts.empty())
        kProcessCounts.push_back(1);
    std::string kError;
    std::unique_ptr<RunnerTrack> pkTrack = RunnerTrack::Load(kInstallation.c_str(), false, "forest", kError);
    if (!pkTrack || iRides < 1)
    {
        std::fprintf(stderr, "validation_bench: %s\n", pkTrack ? "-rides takes a count from 1" : kError.c_str());
        return 1;
    }
    for (const int iProcesses : kProcessCounts)
    {
        if (!RunWithProcesses(*pkTrack, iProcesses, iRides))
            return 1;
    }
    return 0;
}
