#pragma once

#include "base/core/String.h"

#include <string>
#include <vector>

namespace Wm3 {
class ClientRequest;
}

// Reading the game server's answers to the live race's requests
// (LiveRaceRequests.h) once the shared handling (ServerAnswer.h) found them
// successful. Each command counts only when the request holds it, under its
// own name, at the place the request put it: the statistics commands the
// session adds behind are never taken for one of them. A command without the
// columns it needs counts as failed.
class LiveRaceAnswers
{
public:
    struct Answer
    {
        int Found = 0;  // the commands read

        bool HasGame = false;  // a new game: its credit and seconds of validity
        int Credit = 0;
        double GameSeconds = 0.0;

        // A ghost ride as ride text. The race decodes it and takes it as its
        // ghost only when it decodes and fits; otherwise the ghost it has
        // stays.
        bool HasGhost = false;
        Wm3::String GhostText;

        bool HasMessages = false;  // the server's messages for the player
        std::vector<std::u16string> Messages;

        bool HasRanking = false;  // the ranking, entry by entry
        std::vector<int> Ranks;
        std::vector<std::u16string> Names;
        std::vector<int> Times;
    };

    // The new-game answer: "newgame" (more than one column), then
    // "getghost". Successful with one command read.
    static Answer ReadNewGame(const Wm3::ClientRequest& rkRequest);

    // The ghost dialog's answer: "getghost", then "newgame" (more than two
    // columns). Successful with one command read.
    static Answer ReadGhost(const Wm3::ClientRequest& rkRequest);

    // The send answer: "sendgame" (more than two columns; column 0 gives n,
    // the messages are the non-empty columns 2 to n + 3 that exist),
    // "newgame" (more than two columns), "getranking" (one column of
    // "rank,name,time,..."; a trailing incomplete group is left out) and
    // "getghost". Successful with three commands read.
    static Answer ReadSendGame(const Wm3::ClientRequest& rkRequest);

    static constexpr int SEND_GAME_NEEDED = 3;
};
