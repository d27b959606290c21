/*
 * Builds the live race's server requests and prepares the values they carry. Each builder adds a
 * command and then that command's parameters, with AddRace and AddGetGhost supplying the shared
 * groups. The order of the commands is a contract with LiveRaceAnswers, which looks each one up by
 * its place. CaptureRide comes before SendGame, which only reads the captured ride and so can be
 * repeated for a retry.
 */
#include "bx/race/LiveRaceRequests.h"

#include "base/core/FloatToInt.h"
#include "base/log/Log.h"
#include "bx/race/RaceData.h"
#include "bx/race/RaceDataText.h"
#include "platform/arbor/network/ClientRequest.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

using Wm3::ClientRequest;

void LiveRaceRequests::AddRace(ClientRequest& rkRequest, const Race& rkRace, bool bWeatherFirst)
{
    // Any race type other than 1 is sent as a tournament, without track or weather.
    if (rkRace.RaceType != 1)
    {
        rkRequest.AddParameter("tournamentid", rkRace.TournamentId);
        return;
    }
    if (bWeatherFirst)
        rkRequest.AddParameter("weather", 1);
    rkRequest.AddParameter("track", rkRace.TrackId);
    if (!bWeatherFirst)
        rkRequest.AddParameter("weather", 1);
}

void LiveRaceRequests::AddGetGhost(ClientRequest& rkRequest, const Race& rkRace)
{
    rkRequest.AddCommand("getghost");
    rkRequest.AddParameter("mode", rkRace.GhostMode);
    if (rkRace.GhostMode > 2)
        rkRequest.AddParameter("parameter", rkRace.GhostParameter);
    AddRace(rkRequest, rkRace, false);
}

ClientRequest* LiveRaceRequests::NewGame(const Race& rkRace)
{
    auto* pkRequest = new ClientRequest;
    pkRequest->AddCommand("newgame");
    AddRace(*pkRequest, rkRace, true);
    // The optional command goes last, so leaving it out does not shift the place of "newgame".
    if (rkRace.GhostMode != 0)
        AddGetGhost(*pkRequest, rkRace);
    return pkRequest;
}

// Unlike the other two builders, this one adds "getghost" whatever GhostMode is, 0 included.
ClientRequest* LiveRaceRequests::Ghost(const Race& rkRace)
{
    auto* pkRequest = new ClientRequest;
    AddGetGhost(*pkRequest, rkRace);
    pkRequest->AddCommand("newgame");
    AddRace(*pkRequest, rkRace, false);
    return pkRequest;
}

ClientRequest* LiveRaceRequests::SendGame(const Race& rkRace, const SentRide& rkRide, bool bDeveloper)
{
    auto* pkRequest = new ClientRequest;
    pkRequest->AddCommand("sendgame");
    pkRequest->AddParameter("credit", rkRide.Credit);
    pkRequest->AddParameter("data", rkRide.RideText);
    // Summed in 64 bits, since a time near INT_MAX plus the penalty would overflow an int. A
    // developer's 83456 ms is sent as 3683456.
    const std::int64_t iTime = static_cast<std::int64_t>(rkRide.Time) + (bDeveloper ? DEVELOPER_PENALTY : 0);
    pkRequest->AddParameter("time", static_cast<int>(std::min<std::int64_t>(iTime, INT_MAX)));
    pkRequest->AddCommand("newgame");
    AddRace(*pkRequest, rkRace, false);
    pkRequest->AddCommand("getranking");
    AddRace(*pkRequest, rkRace, false);
    pkRequest->AddParameter("maxquantity", RANKING_QUANTITY);
    if (rkRace.GhostMode != 0)
        AddGetGhost(*pkRequest, rkRace);
    return pkRequest;
}

bool LiveRaceRequests::CaptureRide(int iCredit, RaceData* pkRide, SentRide& rkRide)
{
    // Cleared first, so after a failure no credit or time of an earlier ride remains.
    rkRide = SentRide();
    if (!pkRide || !EncodeRaceData(rkRide.RideText, pkRide))
    {
        Wm3::LogError("the ride cannot be sent: it does not encode");
        return false;
    }
    rkRide.Credit = iCredit;
    const int iCheckpoints = pkRide->m_kCheckpointTimes.GetQuantity();
    // The count is tested because a finished ride without checkpoint times would otherwise index
    // -1. With checkpoints at 20000 and 41500 and the record's time at 45000, a finished ride
    // gives 41500.
    rkRide.Time = pkRide->m_iState == RaceData::Finished && iCheckpoints > 0
                      ? pkRide->m_kCheckpointTimes[iCheckpoints - 1]
                      : pkRide->m_iTime;
    return true;
}

std::u16string LiveRaceRequests::GhostTimeParameter(const std::u16string& rkTyped)
{
    std::string kNarrow;
    for (const char16_t c : rkTyped)
        kNarrow += c < 0x80 ? static_cast<char>(c) : '?';
    // Only the first ':' splits: "2:05.5" gives 120000 + 5500 = 125500, while in "1:02:03" strtod
    // stops at the second ':' and the result is 62000.
    const size_t uiColon = kNarrow.find(':');
    double dMinutes = 0.0;
    std::string kSeconds = kNarrow;
    if (uiColon != std::string::npos)
    {
        dMinutes = std::strtod(kNarrow.substr(0, uiColon).c_str(), nullptr);
        kSeconds = kNarrow.substr(uiColon + 1);
    }
    const std::int64_t iValue = static_cast<std::int64_t>(FloatToInt(dMinutes)) * 60000 +
                                FloatToInt(std::strtod(kSeconds.c_str(), nullptr) * 1000.0);
    // 40000 minutes make 2400000000 ms, which fits the 64-bit sum but is held at INT_MAX here.
    const std::string kText = std::to_string(std::clamp<std::int64_t>(iValue, INT_MIN, INT_MAX));
    return std::u16string(kText.begin(), kText.end());
}
