#pragma once

#include "bx/menu/StateMenuMode.h"

// The sound page ("optionssound", whose sliders store the volumes): the
// music volume is applied to the playing menu music at once.
class StateMenuOptionsSound : public StateMenuMode
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuOptionsSound(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
};
