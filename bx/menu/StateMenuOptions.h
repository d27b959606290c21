#pragma once

#include "bx/menu/StateMenuMode.h"

// The options menu ("optionsmenu"): profiles, player, sound and keys.
// Leaving it with "back" saves the profile file.
class StateMenuOptions : public StateMenuMode
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuOptions(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
};
