/*
 * Makes a radio the one selected in its group by walking its dialog and clearing the others before
 * it marks itself. Without a dialog only its own mark changes.
 */
#include "platform/arbor/gui/GuiRadio.h"

#include "platform/arbor/gui/GuiDialog.h"

namespace Wm3 {

const Rtti GuiRadio::TYPE("Wm3.GuiRadio", &GuiCheckBox::TYPE);

GuiRadio::GuiRadio(const char* acId, float fX, float fY, float fWidth, float fHeight, const char* acGroup)
    : GuiCheckBox(acId, fX, fY, fWidth, fHeight), m_kGroup(acGroup ? acGroup : "")
{
}

const Rtti& GuiRadio::GetType() const
{
    return TYPE;
}

void GuiRadio::SetSelected(bool bSelected)
{
    if (bSelected)
        if (GuiDialog* pkDialog = GetDialog())
            pkDialog->Walk([this](GuiElement* pkElement) {
                if (pkElement != this && pkElement->IsDerived(GuiRadio::TYPE))
                {
                    GuiRadio* pkOther = static_cast<GuiRadio*>(pkElement);
                    // Calls the base class directly, as clearing needs no walk of its own.
                    if (pkOther->m_kGroup == m_kGroup)
                        pkOther->GuiCheckBox::SetSelected(false);
                }
            });
    GuiCheckBox::SetSelected(bSelected);
}

void GuiRadio::Fire()
{
    // Selects before reporting, so a handler sees the group settled. Firing a selected radio
    // reports again.
    SetSelected(true);
    NotifyAction();
}

}  // namespace Wm3
