#pragma once

#include "bx/race/OperatorLogin.h"
#include "bx/race/RaceMode.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class StateRaceGetGames;
class StateRaceValidationMode;

namespace Wm3 {
class Session;
}

// The operator mode that checks submitted rides: it asks the game server
// for a ride nobody has checked, replays it on the track in the bikes'
// deterministic physics and reports whether the replay crosses the finish
// line at exactly the submitted time (level 2) or not (level -1, removed
// from the ranking); then the next, without end.
//
// The game gives it a track (SetTrack) and its loading state starts it with
// the log-in set before; a caller that lays out the track itself
// (SetTrackLayout or SetupScene) calls StartRace with the log-in. Run it with
// the developer switch: each frame asks for 2 s of race time, which the race
// clock cuts to 0.5 s.
class RaceValidationMode : public RaceMode
{
public:
    // The log-in of the checking client.
    using Login = OperatorLogin;

    static constexpr int LEVEL_KEPT = 2;
    static constexpr int LEVEL_REMOVED = -1;
    // The race time each frame asks for.
    static constexpr double FRAME_TIME = 2.0;

    // Checks the rides of the tournament, or of the track's qualifying
    // ranking for -1, through the session (which must outlive the mode).
    RaceValidationMode(Wm3::Session& rkSession, int iTournamentId);
    ~RaceValidationMode() override;

    // Connects the session with the log-in and asks for the first ride.
    void StartRace(const Login& rkLogin);
    // The same with the log-in set before (the end of the loading state).
    void StartRace() override;
    void SetLogin(const Login& rkLogin) { m_kLogin = rkLogin; }

    // While the request for rides is open the race stands still (and its
    // back-off counts the frame time down); otherwise 2 s of race time.
    void Update(double dFrameTime) override;

    // The first job still to run becomes current, or, with none left, the
    // request for rides.
    void NextJob();
    // The verdict on the ride of rkNick is reported next; a removal is logged.
    void Judge(const std::u16string& rkComment, int iLevel, const std::u16string& rkNick);
    // Appended to the jobs still to run.
    void AddJob(std::unique_ptr<StateRaceValidationMode> pkJob);

    int GetTournamentId() const { return mTournamentId; }
    // Tournament rides for a tournament, else qualifying rides.
    int GetValidationRaceType() const;
    Wm3::Session& GetSession() const { return m_rkSession; }
    StateRaceGetGames* GetGamesState() const { return mpStateGetGames.get(); }
    int GetJobQuantity() const { return static_cast<int>(mJobs.size()); }

private:
    // The current job state (validation or verdict) is kept until the next
    // frame starts: it is never freed from inside its own operations.
    void RetireCurrentJob();
    void EnterJob(std::unique_ptr<StateRaceValidationMode> pkJob);

    Wm3::Session& m_rkSession;
    Login m_kLogin;
    int mTournamentId;
    std::unique_ptr<StateRaceGetGames> mpStateGetGames;
    std::deque<std::unique_ptr<StateRaceValidationMode>> mJobs;
    std::unique_ptr<StateRaceValidationMode> m_pkCurrentJob;
    std::vector<std::unique_ptr<StateRaceValidationMode>> m_kRetiredJobs;
};
