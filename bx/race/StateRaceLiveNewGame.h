#pragma once

#include "platform/arbor/mode/ModeState.h"

class RaceLiveMode;

namespace Wm3 {
class GuiDialog;
}

// Asks the game server for a new online game (its credit and how long it
// stays valid) and, when the profile asks for one, a ghost; then the start.
// "cancel" leaves for the menus, "retry" asks again.
class StateRaceLiveNewGame : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceLiveNewGame(RaceLiveMode* pkMode);

    const Wm3::Rtti& GetType() const override;
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void HandleEvent(const Wm3::Event& rkEvent) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    void NotifyDeactivation() override;

private:
    RaceLiveMode* m_pkMode;
    Wm3::GuiDialog* m_pkBox;  // the waiting box
};
