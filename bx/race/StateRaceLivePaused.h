#pragma once

#include "platform/arbor/mode/ModeState.h"

class RaceLiveMode;

namespace Wm3 {
class GuiDialog;
}

// The pause ("race_paused"): the race clock stands and the keys are not
// polled. Escape or "resume" goes on racing; "restart", "replay" and "game"
// first book the race as it stands.
class StateRaceLivePaused : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceLivePaused(RaceLiveMode* pkMode);

    const Wm3::Rtti& GetType() const override;
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void Update(double dFrameTime) override;
    void HandleEvent(const Wm3::Event& rkEvent) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    void NotifyDeactivation() override;

private:
    void ResumeRace();

    RaceLiveMode* m_pkMode;
    Wm3::GuiDialog* m_pkDialog;
    int mOnlineDeadline;
};
