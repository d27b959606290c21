#pragma once

#include "bx/menu/StateMenuMode.h"

// The profile list ("profilesmenu"): a new profile made from the active
// one's settings ("profilenew"), the active profile deleted after a
// confirmation ("profiledelete"), another one picked from the list.
class StateMenuOptionsProfiles : public StateMenuMode
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuOptionsProfiles(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;

    // The new-profile dialog while it is open, else null.
    Wm3::GuiDialog* mpNewDialog;

private:
    // Closes and reopens the list.
    void Refresh();
    // The text of a key in a section, a blank and the active profile's name.
    static std::u16string TitleWithActiveName(const char* acKey, const char* acSection);
    // Makes the profile of the new-profile dialog's name, or shows why not.
    void AddTypedProfile();
    void DeleteActiveProfile();
};
