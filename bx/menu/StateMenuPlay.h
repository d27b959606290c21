#pragma once

#include "bx/menu/StateMenuMode.h"

// The play menu ("playmenu") of an edition with online modes: training, or
// qualifying and tournament races, which first go through the update check
// (unless the game has a version hash or runs with "developer") and the
// login of an unregistered profile.
class StateMenuPlay : public StateMenuMode
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuPlay(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
};
