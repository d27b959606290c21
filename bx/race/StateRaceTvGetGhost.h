#pragma once

#include "bx/race/StateRaceTvMode.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/wm3/object/Pointer.h"

#include <string>

class RaceData;

// One job of the TV mode's batch: asks the game server for the rides at two
// ranks of the track's qualifying ranking (or of a tournament's) and, with
// the first ride there, hands both to the mode's replay.
class StateRaceTvGetGhost : public StateRaceTvMode
{
public:
    static const Wm3::Rtti TYPE;
    static constexpr int FRAMES_PER_SECOND = 25;
    static constexpr int SUB_FRAMES = 8;
    // The frame name's longest length.
    static constexpr size_t NAME_LENGTH = 128;

    // The job of rank iRank: its frame name "track<id>_tournament<id>_rank<rank>_".
    StateRaceTvGetGhost(RaceTvMode* pkMode, int iRank, int iTournamentId);

    const Wm3::Rtti& GetType() const override;

    // Adds a "getghost" of the ride at that rank to the request.
    void AddRank(const char* acRank);

    // Removes the bikes, connects the mode's session with its log-in and
    // sends the request.
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    // The answer: the rides of the first and second "getghost" go to the
    // replay; without a first ride (or with a failed request) the job ends
    // with an error line and the next job runs.
    void HandleEvent(const Wm3::Event& rkEvent) override;

    const Wm3::ClientRequest& GetRequest() const { return *mpRequest; }
    const std::string& GetName() const { return mName; }

private:
    Wm3::Pointer<Wm3::ClientRequest> mpRequest;
    int mTournamentId;
    std::string mName;
};
