#pragma once

#include "platform/arbor/mode/ModeState.h"

class BX;
class BXGui;
class BxProfile;
class MenuMode;

namespace Wm3 {
class GuiDialog;
}

// Base of the menu states: each knows its mode as the menu mode and reaches
// the game's GUI system. A state that keeps the dialog it opened in mpDialog
// gets it closed when it is left.
class StateMenuMode : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuMode(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    // Closes mpDialog (with the closing animation) and forgets it, so that a
    // later dialog at the same address is never taken for it.
    void NotifyDeactivation() override;

    MenuMode* GetMode() const;

protected:
    // The game's GUI system, or null without one.
    static BXGui* GetGui();
    // The game application, or null.
    static BX* GetGame();
    // The game's active profile, or null.
    static BxProfile* GetActiveProfile();
    // Switches the menu mode to the state; a state this build does not
    // have (null) is logged by name and the current state stays.
    void EnterState(Wm3::ModeState* pkState, const char* acName) const;
    // Opens the state's own dialog into mpDialog (null when it cannot be
    // opened).
    void OpenPageDialog(const char* acName);
    // Opens the dialog modal and centres it; null when it cannot be opened.
    static Wm3::GuiDialog* OpenCentredBox(const char* acName);
    // Sets the message box's text to the text key and opens it, centred.
    static void ShowMessage(const char* acTextKey);

    Wm3::GuiDialog* mpDialog;
};
