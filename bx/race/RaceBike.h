#pragma once

#include <memory>

#include "bx/physics/SystemP.h"
#include "bx/race/RaceData.h"
#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"

class BikePC;
class RaceBikeDisplay;
class RaceMode;
class TrackCurve;
class TvCamera;

// One bike of a race, built without presentation: its own fixed-step physics
// world with the bike model, the recorded ride it replays (if any) and the
// ride it produces. The race mode steps every bike in lock-step
// (PrepareStep); the bike's last physics pass runs Step, the race logic of
// one step.
//
// Ride contract: the order of PrepareStep and Step below is fixed, and both
// depend only on the step number, the recorded input and the physics state.
class RaceBike
{
public:
    // Replay time-outs by own record state: a replay whose own ride time is
    // more than this past its recording's time stops.
    static constexpr int FINISHED_TIME_OUT = 1000;
    static constexpr int RUNNING_TIME_OUT = 5000;

    // A bike at the mode's start position, at rest, its hull in the mode's
    // track world. pkSource (may be null) is the ride to replay; the bike
    // replays a deep copy of it, so one stored record can be replayed by any
    // number of bikes, one after another or side by side. The own
    // record is a new running ride of the player for the track and race
    // type; the credit seeds the bike's noise. With bDeveloper the physics
    // world records debug contacts under a debug node.
    RaceBike(RaceMode* pkMode, const RaceData* pkSource, PlayerData* pkPlayer, int iRaceType, int iCredit,
             bool bBeginner, bool bDeveloper);
    ~RaceBike();

    RaceBike(const RaceBike&) = delete;
    RaceBike& operator=(const RaceBike&) = delete;

    // Before each lock-step step: the hull re-filed at the current pose, the
    // source's key events of step n applied, n raised, the world stepped
    // (unless held by the developer without a single step).
    void PrepareStep();
    // The race step (see RaceBike.cpp for its order).
    void Step(const Wm3::Vector3d& rkP0, const Wm3::Vector3d& rkP1, double dT, double dDt);
    // Once per frame: the world's frame update (force records emptied).
    void Update(double dTime);

    // The lock-step time-out: a replay that has run past its recording by
    // more than the time-out of its own state stops. A finished ride stops
    // silently; a running one (it will never reach its recorded end) posts a
    // RaceStoppedEvent.
    void CheckReplayTimeOut();

    // |main body velocity| x 1000, truncated.
    int GetSpeed() const;
    // The bike's velocity, zero while fallen.
    Wm3::Vector3f GetVelocity() const;
    // Checkpoint time i of the own record, 0 out of range.
    int GetCheckpointTime(int i) const;

    bool IsActive() const { return m_bActive; }
    void SetActive(bool bActive) { m_bActive = bActive; }
    SystemP& GetSystem() { return m_kSystem; }
    BikePC& GetBike() { return *m_pkBike; }
    const BikePC& GetBike() const { return *m_pkBike; }
    // The operator's orbit camera that follows this bike.
    TvCamera& GetTvCamera() { return *m_pkTvCamera; }
    // The bike's copy of the ride it replays (null for a live rider).
    RaceData* GetSourceRecord() const { return m_spkSource; }
    RaceData* GetOwnRecord() const { return m_spkOwn; }
    // The ride time of the last step in ms; it keeps running after the
    // finish, while the record keeps its finish time.
    int GetRideTime() const { return m_iRideTime; }
    int GetNextCheckpoint() const { return m_iNextCheckpoint; }
    const Wm3::Vector3f& GetLastPosition() const { return m_kLastPosition; }
    double GetCurveLength() const { return m_dCurveLength; }
    int GetFallCount() const { return m_iFallCount; }
    // The replay check: the recording's snapshots compared with the bike's
    // state, those that differed and the step of the first that differed
    // (-1 for none).
    int GetReplayCheckCount() const { return m_iReplayChecks; }
    int GetReplayMismatchCount() const { return m_iReplayMismatches; }
    int GetFirstMismatchStep() const { return m_iFirstMismatchStep; }
    float GetFade() const { return m_fFade; }
    // The fade, also the display's material alpha when the bike is shown.
    void SetFade(float fFade);
    // The bike's picture, or null for a bike the race does not show.
    RaceBikeDisplay* GetDisplay() const { return m_pkDisplay.get(); }
    // How far past its recording's time a replay may run: by its own state.
    int GetTimeOut() const;

private:
    void Fall(double dElapsed);
    void Respawn();

    RaceMode* m_pkMode;
    bool m_bActive;
    SystemP m_kSystem;
    BikePC* m_pkBike;  // owned by m_kSystem
    Wm3::Pointer<Wm3::Node> m_spkDebugNode;
    Wm3::Pointer<RaceData> m_spkSource;
    Wm3::Pointer<RaceData> m_spkOwn;
    int m_iNextCheckpoint;
    double m_dDistanceSum;
    Wm3::Vector3f m_kLastPosition;
    double m_dCurveLength;
    // The curve length of the last step's end point, on that curve: the next
    // step usually starts there.
    const TrackCurve* m_pkEndLengthCurve;
    Wm3::Vector3f m_kEndLengthPoint;
    float m_fEndLength;
    double m_dFallTime;
    Wm3::Vector3f m_kFallPosition;
    int m_iRideTime;
    int m_iFallCount;
    int m_iReplayChecks;
    int m_iReplayMismatches;
    int m_iFirstMismatchStep;
    float m_fFade;
    std::unique_ptr<RaceBikeDisplay> m_pkDisplay;
    std::unique_ptr<TvCamera> m_pkTvCamera;
};
