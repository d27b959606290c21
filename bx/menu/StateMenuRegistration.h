#pragma once

#include "bx/menu/StateMenuMode.h"
#include "platform/arbor/gui/GuiColor.h"

class ProfileRegistrationMenu;

// The account registration: the terms of use ("agb", paged), then the form
// "registration". "send" checks the form (RegistrationCheck), keeps the
// nickname, gender and password hash in the active profile and sends
// "register_bx" straight through the network (no session). The answer shows
// in a box over the form; a field the server refused is marked on the form,
// which keeps what was typed. After a success, "okay" goes on to the start
// state of the race type when the registration was entered from the login,
// else to the player options.
class StateMenuRegistration : public StateMenuMode
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuRegistration(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;
    // The answer to "register_bx" (a NetworkEvent); other events go to the
    // base.
    void HandleEvent(const Wm3::Event& rkEvent) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    // Shows the terms from their first page.
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;

    // The colour of a refused field's label.
    static const Wm3::GuiColor REJECTED_COLOR;

private:
    // The form while it is the state's dialog, else null.
    ProfileRegistrationMenu* GetForm() const;
    // Moves the terms by iPages pages and ghosts the buttons that lead past
    // either end.
    void ShowTermsPage(int iPages);
    // The form's checks, the profile's new values and the request.
    void Send();
    // Closes the top dialog when it is a box over the state's dialog.
    void CloseBox();

    bool mRegistered;
    bool mFromLogin;
};
