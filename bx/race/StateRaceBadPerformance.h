#pragma once

#include "platform/arbor/mode/ModeState.h"

class RaceMode;

namespace Wm3 {
class GuiDialog;
}

// The stop after a run of slow frames: the race is paused, its HUDs closed
// and the dialog "race_badperformance" open until the player chooses "menu",
// which leaves for the game's menu mode.
class StateRaceBadPerformance : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceBadPerformance(RaceMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    void NotifyDeactivation() override;

    // The open dialog, or null.
    Wm3::GuiDialog* GetDialog() const { return mpDialog; }

private:
    RaceMode* m_pkRaceMode;
    Wm3::GuiDialog* mpDialog;
};
