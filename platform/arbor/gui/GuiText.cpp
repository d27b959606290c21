#include "platform/arbor/gui/GuiText.h"

#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiLooks.h"
#include "platform/arbor/gui/GuiPainter.h"

namespace Wm3 {

const Rtti GuiText::TYPE("Wm3.GuiText", &GuiElement::TYPE);

GuiText::GuiText(const char* acId, float fX, float fY, float fWidth, float fHeight)
    : GuiElement(acId, fX, fY, fWidth, fHeight),
      m_eAlign(ALIGN_LEFT),
      m_bMultiLine(false),
      m_kColor(GuiLooks::TEXT),
      m_iFontSize(GuiLooks::FONT_SIZE)
{
}

const Rtti& GuiText::GetType() const
{
    return TYPE;
}

void GuiText::SetText(const std::u16string& rkText)
{
    m_kText = rkText;
}

void GuiText::Draw(GuiPainter& rkPainter, float fAlpha)
{
    DrawText(rkPainter, m_kText, IsGhosted() ? GuiLooks::TEXT_GHOSTED : m_kColor, fAlpha, 0.0f);
}

void GuiText::DrawText(GuiPainter& rkPainter, const std::u16string& rkText, const GuiColor& rkColor, float fAlpha,
                       float fInset) const
{
    rkPainter.DrawText(rkText, GetScreenX() + fInset, GetScreenY(), GetWidth() - 2.0f * fInset, GetHeight(),
                       m_iFontSize, static_cast<int>(m_eAlign), m_bMultiLine, rkColor, fAlpha);
}

void GuiText::RefreshText()
{
    GuiDialog* pkDialog = GetDialog();
    if (!pkDialog || (GetTextKey().empty() && GetID().GetLength() == 0))
        return;
    std::u16string kText;
    if (pkDialog->GetText(GetID(), GetTextKey().c_str(), kText))
        SetText(kText);
}

}  // namespace Wm3
