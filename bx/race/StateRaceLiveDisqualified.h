#pragma once

#include "platform/arbor/mode/ModeState.h"

class RaceLiveMode;

namespace Wm3 {
class GuiDialog;
}

// The race is lost ("race_disqualified"): the online time ran out, or the
// ride stopped before the finish. The scene freezes once the clock has moved
// on; the buttons lead to the replay, a restart or the pre-race menu.
class StateRaceLiveDisqualified : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceLiveDisqualified(RaceLiveMode* pkMode);

    const Wm3::Rtti& GetType() const override;
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void Update(double dFrameTime) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    void NotifyDeactivation() override;

private:
    void Freeze();

    RaceLiveMode* m_pkMode;
    Wm3::GuiDialog* mpDialog;
    double mDisqualifyTime;
};
