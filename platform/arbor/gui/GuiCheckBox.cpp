/*
 * Adds an on/off state to a button: input still arrives through the button's key and click
 * handling, and the overridden Fire flips the state. Draw replaces the button's face with a small
 * box and puts the text beside it.
 */
#include "platform/arbor/gui/GuiCheckBox.h"

#include "platform/arbor/gui/GuiLooks.h"
#include "platform/arbor/gui/GuiPainter.h"

#include <algorithm>

namespace Wm3 {

const Rtti GuiCheckBox::TYPE("Wm3.GuiCheckBox", &GuiButton::TYPE);

GuiCheckBox::GuiCheckBox(const char* acId, float fX, float fY, float fWidth, float fHeight)
    : GuiButton(acId, fX, fY, fWidth, fHeight), m_bChecked(false)
{
    SetAlign(ALIGN_LEFT);
}

const Rtti& GuiCheckBox::GetType() const
{
    return TYPE;
}

void GuiCheckBox::Fire()
{
    // Flipped before the report, so that whoever handles the action finds the new state.
    m_bChecked = !m_bChecked;
    NotifyAction();
}

void GuiCheckBox::Draw(GuiPainter& rkPainter, float fAlpha)
{
    // At most 24 high and centred: a height of 40 gives a box of 24 placed 8 down, with a mark of
    // 12 set in by 6.
    const float fSide = std::min(GetHeight(), 24.0f);
    const float fX = GetScreenX();
    const float fY = GetScreenY() + (GetHeight() - fSide) * 0.5f;
    rkPainter.FillRect(fX, fY, fSide, fSide, IsGhosted() ? GuiLooks::BUTTON_GHOSTED : GuiLooks::FIELD, fAlpha);
    if (IsMarked())
        rkPainter.FillRect(fX + fSide * 0.25f, fY + fSide * 0.25f, fSide * 0.5f, fSide * 0.5f,
                           GuiLooks::BUTTON_SELECTED, fAlpha);
    if (HasFocus())
        rkPainter.FrameRect(fX, fY, fSide, fSide, GuiLooks::FRAME, GuiLooks::FOCUS, fAlpha);
    rkPainter.DrawText(GetText(), GetScreenX() + fSide + GuiLooks::INSET, GetScreenY(),
                       GetWidth() - fSide - GuiLooks::INSET, GetHeight(), GetFontSize(), 0, false,
                       IsGhosted() ? GuiLooks::TEXT_GHOSTED : GetColor(), fAlpha);
}

}  // namespace Wm3
