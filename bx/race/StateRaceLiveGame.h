#pragma once

#include "platform/arbor/mode/ModeState.h"

class RaceLiveMode;

namespace Wm3 {
class GuiDialog;
}

// The pre-race menu ("race_game"): the race with the developer switch, and
// after a race. Its buttons start the race, pick the ghost, or leave for the
// menus; its check box is the profile's beginner flag.
class StateRaceLiveGame : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceLiveGame(RaceLiveMode* pkMode);

    const Wm3::Rtti& GetType() const override;
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    void NotifyDeactivation() override;

private:
    RaceLiveMode* m_pkMode;
    Wm3::GuiDialog* m_pkDialog;
};
