/*
 * A dialog that asks the GUI system to close it when its "okay" element acts, and leaves every
 * other action to the base class.
 */
#include "bx/app/MessageBox.h"

#include "platform/arbor/gui/GuiSystem.h"

MessageBox::MessageBox(Wm3::GuiSystem* pkSystem, const char* acId, float fX, float fY, float fWidth, float fHeight)
    : Wm3::GuiDialog(pkSystem, acId, fX, fY, fWidth, fHeight)
{
}

MessageBox::~MessageBox() = default;

void MessageBox::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    if (pkElement && pkElement->HasID("okay"))
    {
        // The return keeps the base dialog from also handling the press.
        GetSystem()->CloseDialog(this);
        return;
    }
    Wm3::GuiDialog::NotifyElementAction(pkElement);
}
