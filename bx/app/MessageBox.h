#pragma once

#include "platform/arbor/gui/GuiDialog.h"

// A message with an "okay" button, which closes the box.
class MessageBox : public Wm3::GuiDialog
{
public:
    MessageBox(Wm3::GuiSystem* pkSystem, const char* acId, float fX, float fY, float fWidth, float fHeight);
    ~MessageBox() override;

    // "okay" closes the box (the GUI system still tells the current state);
    // anything else goes to the engine's dialog.
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
};
