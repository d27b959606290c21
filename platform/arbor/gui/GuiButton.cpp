/*
 * Brings clicks, Return and Space together in the virtual Fire, which reports the action. A
 * derived class changes what firing does by overriding Fire alone, as GuiCheckBox does.
 */
#include "platform/arbor/gui/GuiButton.h"

#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/gui/GuiLooks.h"
#include "platform/arbor/gui/GuiPainter.h"

namespace Wm3 {

const Rtti GuiButton::TYPE("Wm3.GuiButton", &GuiText::TYPE);

GuiButton::GuiButton(const char* acId, float fX, float fY, float fWidth, float fHeight)
    : GuiText(acId, fX, fY, fWidth, fHeight), m_bSelected(false)
{
    SetAlign(ALIGN_CENTER);
}

const Rtti& GuiButton::GetType() const
{
    return TYPE;
}

bool GuiButton::HandleKey(int iKeyCode)
{
    // False leaves other keys unhandled, for the caller to use.
    if (iKeyCode != KEY_RETURN && iKeyCode != KEY_SPACE)
        return false;
    Fire();
    return true;
}

bool GuiButton::HandleClick(float, float)
{
    Fire();
    return true;
}

void GuiButton::Fire()
{
    NotifyAction();
}

void GuiButton::Draw(GuiPainter& rkPainter, float fAlpha)
{
    const float fX = GetScreenX();
    const float fY = GetScreenY();
    // Ghosted is tested first, so a button both ghosted and selected looks ghosted.
    const GuiColor& rkFace = IsGhosted() ? GuiLooks::BUTTON_GHOSTED
                             : m_bSelected ? GuiLooks::BUTTON_SELECTED
                                           : GuiLooks::BUTTON;
    // The face goes first because the focus frame and text are painted over it.
    rkPainter.FillRect(fX, fY, GetWidth(), GetHeight(), rkFace, fAlpha);
    if (HasFocus())
        rkPainter.FrameRect(fX, fY, GetWidth(), GetHeight(), GuiLooks::FRAME, GuiLooks::FOCUS, fAlpha);
    DrawText(rkPainter, GetText(), IsGhosted() ? GuiLooks::TEXT_GHOSTED : GetColor(), fAlpha, GuiLooks::INSET);
}

}  // namespace Wm3
