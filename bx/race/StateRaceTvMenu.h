#pragma once

#include "bx/race/StateRaceTvMode.h"

namespace Wm3 {
class GuiDialog;
}

// The TV mode's menu "tvmenu": "batch" queues the three replay jobs and
// runs them, "exit" ends the program.
class StateRaceTvMenu : public StateRaceTvMode
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceTvMenu(RaceTvMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    // The replay's fixed step stops and the menu opens.
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    void NotifyDeactivation() override;

private:
    Wm3::GuiDialog* mpDialog;
};
