#pragma once

#include "platform/arbor/gui/GuiSystem.h"

// The game's GUI system: the engine's, with the game's four dialog types
// ("profilemenu", "registration", "optionssoundmenu", "messagebox"), the
// click sound for every button, and the open animation (4) and close
// animation (5) for the dialogs the game opens and closes.
class BXGui : public Wm3::GuiSystem
{
public:
    BXGui();
    ~BXGui() override;

    // Registers the four dialog factories, then the engine's Init.
    bool Init(TiXmlNode* pkNode) override;
    // A button plays the click sound first; then the engine's routing.
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;

    using Wm3::GuiSystem::CloseDialog;
    using Wm3::GuiSystem::OpenDialog;
    Wm3::GuiDialog* OpenDialog(const char* acName) override;
    Wm3::GuiDialog* OpenDialog(const char* acName, bool bModal) override;
    bool CloseDialog() override;
    bool CloseDialog(Wm3::GuiDialog* pkDialog) override;
};
