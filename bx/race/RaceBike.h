#pragma once

#include <memory>
#include <string>

#include "bx/physics/SystemP.h"
#include "bx/race/RaceData.h"
#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"

class BikePC;
class GameCameraP;
class RaceBikeDisplay;
class RaceMode;
class ReplayCameraP;
class TrackCurve;
class TvCamera;

namespace Wm3 {
class Camera;
}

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

    // How a bike is shown. A no-presentation bike is simulated and timed
    // like any other but not drawn; a secondary bike is a ghost beside the
    // main bike; full detail keeps a secondary bike's full model. The bike
    // scene has one model only, so the last two do not change the picture.
    struct Presentation
    {
        bool m_bNoPresentation = false;
        bool m_bSecondary = false;
        bool m_bFullDetail = false;
    };

    // A bike at the mode's start position, at rest, its hull in the mode's
    // track world, with its follow and replay cameras. pkSource (may be
    // null) is the ride to replay; the bike replays a deep copy of it, so
    // one stored record can be replayed by any number of bikes, one after
    // another or side by side. The own record is a new running ride of the
    // player for the track and race type; the credit seeds the bike's noise.
    // With bDeveloper the physics world records debug contacts under a debug
    // node. The bike is shown when the mode has a bike master, unless it has
    // no presentation.
    RaceBike(RaceMode* pkMode, const RaceData* pkSource, PlayerData* pkPlayer, int iRaceType, int iCredit,
             bool bBeginner, bool bDeveloper, const Presentation& rkPresentation);
    ~RaceBike();

    RaceBike(const RaceBike&) = delete;
    RaceBike& operator=(const RaceBike&) = delete;

    // Before each lock-step step: the hull re-filed at the current pose, the
    // source's key events of step n applied, n raised, the world stepped
    // (unless held by the developer without a single step).
    void PrepareStep();
    // The race step (see RaceBike.cpp for its order).
    void Step(const Wm3::Vector3d& rkP0, const Wm3::Vector3d& rkP1, double dT, double dDt);
    // Once per frame: the world's frame update (force records emptied), the
    // cameras aimed at the rider while the bike lies fallen, else at the
    // bike.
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
    // The velocity the bike's picture was last posed with (zero for a bike
    // not shown).
    Wm3::Vector3f GetDisplayVelocity() const;
    // The player's name of the own record, empty without a player.
    std::u16string GetPlayerName() const;

    // The cameras that follow the bike: behind it (the profile's camera mode
    // 1 stands higher and further back), and the track's replay camera
    // spots.
    Wm3::Camera* GetViewCamera() const { return m_spkViewCamera; }
    Wm3::Camera* GetReplayViewCamera() const { return m_spkReplayViewCamera; }
    GameCameraP* GetFollowCamera() const { return m_pkFollowCamera; }
    ReplayCameraP* GetReplayCamera() const { return m_pkReplayCamera; }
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
    void CreateCameras();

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
    Wm3::Pointer<Wm3::Camera> m_spkViewCamera;
    Wm3::Pointer<Wm3::Camera> m_spkReplayViewCamera;
    GameCameraP* m_pkFollowCamera;    // owned by m_kSystem
    ReplayCameraP* m_pkReplayCamera;  // owned by m_kSystem
    std::unique_ptr<TvCamera> m_pkTvCamera;
};
