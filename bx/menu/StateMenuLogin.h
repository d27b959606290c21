#pragma once

#include "bx/menu/StateMenuMode.h"

// The log-in before an online race: the dialog "login" with the profile's
// nickname and an empty password. "okay" keeps the nickname and, when the
// password was typed, its hash in the profile, saves the profile file and
// goes to the start state of the race type (which the server then answers);
// "register" opens the registration, "back" the play menu.
class StateMenuLogin : public StateMenuMode
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuLogin(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    // The focus is on the nickname when it is empty, else on the password.
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;

private:
    bool mPasswordEdited;
};
