#pragma once

#include "bx/race/OperatorLogin.h"
#include "bx/race/RaceMode.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class RaceData;
class StateRaceTvGetGhost;
class StateRaceTvMenu;
class StateRaceTvReplay;

namespace Wm3 {
class AccumulationBuffer;
class Session;
}  // namespace Wm3

// The operator mode that shows the best rides for television: a menu whose
// "batch" fetches the rides of ranks 1 and 2, 2 and 1, and 3 and 2 of the
// track's qualifying ranking (or of a tournament's) from the game server and
// replays each pair, one after the other, at a fixed race-time step of
// 1 / (25 x 8) s per frame; then the menu again. The replays are watched
// with each bike's orbit camera (TvCamera.h).
class RaceTvMode : public RaceMode
{
public:
    using Login = OperatorLogin;

    // The rides of the tournament, or of the track's qualifying ranking for
    // -1, through the session (which must outlive the mode).
    RaceTvMode(Wm3::Session& rkSession, int iTournamentId);
    ~RaceTvMode() override;

    // While loading, the race clock runs with the frame time; then it stands
    // in the menu and advances by the fixed step while a replay runs.
    void Update(double dFrameTime) override;
    // The loaded track shows the menu.
    void StartRace() override;

    // Queues the three jobs of a batch and runs the next job.
    void RunBatch();
    // The first job still waiting runs, or with none left the menu shows.
    void NextJob();
    // A job's rides: the first (never null) and the second (may be null)
    // are replayed at the fixed step under the job's frame name.
    void StartReplay(const std::string& rkFrameName, RaceData* pkFirst, RaceData* pkSecond);

    void SetRecording(bool bRecording) { mRecording = bRecording; }
    bool IsRecording() const { return mRecording; }
    // The race time of one frame of a replay.
    double GetReplayStep() const;

    int GetTournamentId() const { return mTournamentId; }
    Wm3::Session& GetSession() const { return m_rkSession; }
    // The log-in each job connects the session with.
    void SetLogin(const Login& rkLogin) { m_kLogin = rkLogin; }
    const Login& GetLogin() const { return m_kLogin; }
    int GetJobQuantity() const { return static_cast<int>(mJobs.size()); }
    StateRaceTvMenu* GetMenuState() const { return mpStateMenu.get(); }
    StateRaceTvReplay* GetReplayState() const { return mpStateReplay.get(); }
    const Wm3::AccumulationBuffer& GetAccumulationBuffer() const { return *mpAccumulationBuffer; }
    // The current job's frame name and how many frames its replay has run.
    const std::string& GetFrameName() const { return m_kFrameName; }
    int GetFrame() const { return m_iFrame; }

private:
    // Jobs that have run are freed at the start of the next frame once they
    // are no longer current, never inside their own operations.
    void RetireJobs();

    Wm3::Session& m_rkSession;
    Login m_kLogin;
    std::unique_ptr<StateRaceTvReplay> mpStateReplay;
    std::unique_ptr<StateRaceTvMenu> mpStateMenu;
    // Waiting to run, first to run first.
    std::deque<std::unique_ptr<StateRaceTvGetGhost>> mJobs;
    // Taken out of mJobs to run; the current one stays until it is left.
    std::vector<std::unique_ptr<StateRaceTvGetGhost>> m_kRunJobs;
    bool mRecording;
    std::unique_ptr<Wm3::AccumulationBuffer> mpAccumulationBuffer;
    std::string m_kFrameName;
    int m_iFrame;
    int mFramesPerSecond;
    int mSubFrames;
    int mTournamentId;
};
