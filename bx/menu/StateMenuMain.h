#pragma once

#include "bx/menu/StateMenuMode.h"

// The main menu ("mainmenu"): play, options, help, credits, exit.
class StateMenuMain : public StateMenuMode
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuMain(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
};
