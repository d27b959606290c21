#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "bx/race/RaceClock.h"
#include "bx/race/RaceData.h"
#include "platform/arbor/event/Event.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"

class BikeMaster;
class RaceBike;
class TrackAreaMap;
class TrackCurve;

namespace Collision {
class System;
}

// The core of every race mode: the bikes (owned, in creation order), the
// race clock, the lock-step physics of all bikes and the queue of race
// events, delivered after each lock-step step. The track (collision world,
// centre line, checkpoints, start, track area) is handed in by the scene
// set-up and not owned.
//
// Ride contract: the clock's shift and clamps, the lock-step count and the
// order in which bikes are stepped and events delivered are fixed.
class RaceMode : public Wm3::Mode
{
public:
    RaceMode();
    // Removes every bike and deletes undelivered events.
    ~RaceMode() override;

    // The track of the race; checkpoint lengths in passing order, the last
    // is the finish. Removes the bikes and resets the race time to 0.
    void SetTrackLayout(int iTrackID, int iRaceType, Collision::System* pkWorld, const TrackCurve* pkCurve,
                        const Wm3::TArray<int>& rkCheckpoints, int iStartPosition, const TrackAreaMap* pkArea);

    // A live rider's bike, appended to the bikes.
    RaceBike* CreatePlayerBike(PlayerData* pkPlayer, int iRaceType, int iCredit, bool bBeginner);
    // A replay or ghost of the record, appended to the bikes. The bike
    // replays a copy: the record can be replayed again.
    RaceBike* CreateBike(const RaceData* pkSource);
    // Deletes every bike and every queued event (they name the bikes); a
    // lock-step or frame walk in progress ends.
    void RemoveBikes();
    // Every bike becomes active with its world's start time the race time
    // and its step count 0; answers the number of bikes.
    int StartClock();
    void Pause() { m_kClock.SetPaused(true); }
    void Resume() { m_kClock.SetPaused(false); }

    // One frame: the clock, the state's update, the lock-step physics of
    // every bike, then each bike's frame update.
    void Update(double dFrameTime) override;

    // Queues the event; the mode owns it from now on.
    void PostEvent(Wm3::Event* pkEvent);
    // Delivers queued events in order (HandleEvent), including events posted
    // during delivery; stops early when a handler removes the bikes.
    void DispatchEvents();

    // The ride text of a record, and the record of a ride text (null when
    // the text is no ride): RaceDataText.h.
    static bool EncodeRaceData(Wm3::String& rkText, RaceData* pkRaceData);
    static Wm3::Pointer<RaceData> DecodeRaceData(const Wm3::String& rkText);

    static std::u16string FormatRaceTime(int iMs, int iDecimals);
    static std::u16string FormatTimeDifference(int iMs);

    double GetRaceTime() const { return m_kClock.GetRaceTime(); }
    RaceClock& GetClock() { return m_kClock; }
    bool IsDeveloper() const { return m_bDeveloper; }
    void SetDeveloper(bool bDeveloper) { m_bDeveloper = bDeveloper; }
    int GetBikeQuantity() const { return static_cast<int>(m_kBikes.size()); }
    RaceBike* GetBike(int i) const { return m_kBikes[static_cast<size_t>(i)].get(); }
    int GetTrackID() const { return m_iTrackID; }
    int GetRaceType() const { return m_iRaceType; }
    Collision::System* GetTrackWorld() const { return m_pkTrackWorld; }
    const TrackCurve* GetTrackCurve() const { return m_pkTrackCurve; }
    const Wm3::TArray<int>& GetCheckpoints() const { return m_kCheckpoints; }
    int GetStartPosition() const { return m_iStartPosition; }
    const TrackAreaMap* GetTrackArea() const { return m_pkTrackArea; }

    // The race's scene: the bikes that are shown hang under its root with
    // their rider actors.
    Wm3::Node* GetSceneRoot() const { return m_spkSceneRoot; }
    // Bikes created while a master is set are shown (not owned; may be
    // null, then bikes are simulated without a picture).
    void SetBikeMaster(const BikeMaster* pkMaster) { m_pkBikeMaster = pkMaster; }
    const BikeMaster* GetBikeMaster() const { return m_pkBikeMaster; }
    // The bike the cameras follow, or null; RemoveBikes clears it.
    void SetCameraBike(RaceBike* pkBike) { m_pkCameraBike = pkBike; }
    RaceBike* GetCameraBike() const { return m_pkCameraBike; }

    // The ghost transparency of a bike, each frame: the camera bike (and
    // every bike while there is none) is opaque; any other 0.7, fading out
    // over its time-out once its replay has finished and run past its
    // recording (a stopped replay stays transparent), and fading further as
    // it comes within 5 of the camera bike (transparent within 1).
    void UpdateBikeFrame(RaceBike& rkBike);

private:
    RaceBike* AddBike(std::unique_ptr<RaceBike> pkBike);
    void StepBikes();

    std::vector<std::unique_ptr<RaceBike>> m_kBikes;
    // Raised whenever the bike list changes, so a walk over it can end.
    unsigned int m_uiBikeGeneration;
    RaceClock m_kClock;
    bool m_bDeveloper;
    std::deque<std::unique_ptr<Wm3::Event>> m_kEvents;
    int m_iTrackID;
    int m_iRaceType;
    Collision::System* m_pkTrackWorld;
    const TrackCurve* m_pkTrackCurve;
    Wm3::TArray<int> m_kCheckpoints;
    int m_iStartPosition;
    const TrackAreaMap* m_pkTrackArea;
    Wm3::Pointer<Wm3::Node> m_spkSceneRoot;
    const BikeMaster* m_pkBikeMaster;
    RaceBike* m_pkCameraBike;
};
