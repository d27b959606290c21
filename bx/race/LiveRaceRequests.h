#pragma once

#include "base/core/String.h"

#include <string>

class RaceData;

namespace Wm3 {
class ClientRequest;
}

// The requests the live race sends the game server in a qualifying race
// (race type 1, "track" and "weather" = 1 select it) or a tournament race
// (race type 2, "tournamentid"). Each returns a new request for
// Session::Send, which owns it from then on.
class LiveRaceRequests
{
public:
    // Which race, and which ghost the player asks for.
    struct Race
    {
        int RaceType = 1;
        int TrackId = 0;
        int TournamentId = -1;
        int GhostMode = 0;              // 0 none, 1 ... 5
        std::u16string GhostParameter;  // sent for the modes 3 to 5
    };

    // The ride sent at the finish, kept as it was first sent so that a retry
    // sends the same text and time again.
    struct SentRide
    {
        int Credit = 0;
        Wm3::String RideText;
        int Time = 0;  // ms
    };

    // The ride as it stands at the finish: its ride text and its finish time
    // (the last checkpoint time of a finished ride, which stays when the
    // bike rides on after the finish and the record's time keeps running;
    // the record's time otherwise). False, with an error line, when the ride
    // cannot be encoded.
    static bool CaptureRide(int iCredit, RaceData* pkRide, SentRide& rkRide);

    // The ghost parameter of mode 5 from the time the player typed: with a
    // ':' the part before it is whole minutes and the rest seconds, else all
    // seconds; the whole milliseconds (minutes * 60000 + trunc(seconds *
    // 1000)) as decimal text ("1:23.456" gives "83456", "23.5" "23500").
    static std::u16string GhostTimeParameter(const std::u16string& rkTyped);

    // The hour added to the time of a ride sent with the developer switch.
    static constexpr int DEVELOPER_PENALTY = 3600000;
    static constexpr int RANKING_QUANTITY = 9;

    // "newgame" ("weather" before "track"), then "getghost" when a ghost is
    // asked for.
    static Wm3::ClientRequest* NewGame(const Race& rkRace);

    // The ghost dialog's request: "getghost", then "newgame".
    static Wm3::ClientRequest* Ghost(const Race& rkRace);

    // "sendgame" (the time plus DEVELOPER_PENALTY with bDeveloper, held at
    // the int range), "newgame", "getranking" for RANKING_QUANTITY entries
    // and, when a ghost is asked for, "getghost".
    static Wm3::ClientRequest* SendGame(const Race& rkRace, const SentRide& rkRide, bool bDeveloper);

private:
    static void AddRace(Wm3::ClientRequest& rkRequest, const Race& rkRace, bool bWeatherFirst);
    static void AddGetGhost(Wm3::ClientRequest& rkRequest, const Race& rkRace);
};
