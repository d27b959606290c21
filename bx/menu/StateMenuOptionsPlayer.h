#pragma once

#include "bx/menu/StateMenuMode.h"

// The player page ("optionsplayer"): the active profile's nickname,
// password and gender. The stored password hash is never shown; a password
// typed here is stored as its hash (PasswordHash.h) when the page is left,
// and changing the nickname clears it.
class StateMenuOptionsPlayer : public StateMenuMode
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuOptionsPlayer(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void NotifyDeactivation() override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;

    // Entered from the track selection, to which "back" returns.
    bool mFromTrackSelection;
    // The password field changed since the page opened.
    bool mPasswordEdited;
};
