#pragma once

#include "bx/race/StateRaceStarting.h"

class RaceLiveMode;

namespace Wm3 {
class GuiDialog;
}

// The player (and the ghost) on the start line: the race clock stands until
// the accelerate key goes down, whose press is the ride's first recorded
// event. Escape goes back to the pre-race menu; an online race whose time
// runs out here is disqualified.
class StateRaceLiveStarting : public StateRaceStarting
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceLiveStarting(RaceLiveMode* pkMode);

    const Wm3::Rtti& GetType() const override;
    // The player's bike (and the ghost's) anew, the HUDs, and the time the
    // race may take from now.
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void Update(double dFrameTime) override;
    void HandleEvent(const Wm3::Event& rkEvent) override;
    void NotifyDeactivation() override;

    // Whole application seconds until which the race may run.
    int GetOnlineDeadline() const { return mOnlineDeadline; }

    // What an "onlinetime" HUD shows iLeft seconds before the deadline; true
    // (the "timed_out" text) when the race has run out of time, which counts
    // from iLeft < 0 while racing and from iLeft <= 0 in the pause.
    static bool ShowOnlineTime(Wm3::GuiDialog* pkHud, int iLeft, bool bOutAtZero);
    // Disqualifies the race for running out of its online time.
    static void DisqualifyTimeOut(RaceLiveMode& rkMode);

private:
    RaceLiveMode* m_pkMode;
    int mOnlineDeadline;
    int mAccelKey;
};
