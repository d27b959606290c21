#pragma once

#include "bx/race/StateRaceRacing.h"

class RaceLiveMode;

// The running race: the HUD, the checkpoint ranking against the ghost, the
// online time-out, and the player's keys polled each frame. The stop of the
// player's bike books the ride and leads to the results (or, online, to
// sending the ride first); Escape pauses.
class StateRaceLiveRacing : public StateRaceRacing
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceLiveRacing(RaceLiveMode* pkMode);

    const Wm3::Rtti& GetType() const override;
    // Takes the starting state's online deadline when it comes from there;
    // after a pause the deadline stays.
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void Update(double dFrameTime) override;
    void HandleEvent(const Wm3::Event& rkEvent) override;
    void NotifyDeactivation() override;

    int GetOnlineDeadline() const { return mOnlineDeadline; }

private:
    RaceLiveMode* m_pkMode;
    int mOnlineDeadline;
};
