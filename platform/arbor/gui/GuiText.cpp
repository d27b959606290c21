/*
 * Keeps a text with its alignment, colour and size, and hands the painter the part that starts at
 * the first shown line. Text comes in through SetText, called directly or by RefreshText with the
 * dialog's answer. Draw skips the lines before the first shown one, and DrawText adds the
 * rectangle and style.
 */
#include "platform/arbor/gui/GuiText.h"

#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiLooks.h"
#include "platform/arbor/gui/GuiPainter.h"

#include <algorithm>

namespace Wm3 {

const Rtti GuiText::TYPE("Wm3.GuiText", &GuiElement::TYPE);

GuiText::GuiText(const char* acId, float fX, float fY, float fWidth, float fHeight)
    : GuiElement(acId, fX, fY, fWidth, fHeight),
      m_eAlign(ALIGN_LEFT),
      m_bMultiLine(false),
      m_kColor(GuiLooks::TEXT),
      m_iFontSize(GuiLooks::FONT_SIZE),
      m_iFirstLine(0)
{
}

const Rtti& GuiText::GetType() const
{
    return TYPE;
}

void GuiText::SetText(const std::u16string& rkText)
{
    m_kText = rkText;
    SetFirstLine(m_iFirstLine);
}

int GuiText::GetLineCount() const
{
    // An empty text still counts as one line, so SetFirstLine has a valid range of 0 to 0.
    return 1 + static_cast<int>(std::count(m_kText.begin(), m_kText.end(), u'\n'));
}

int GuiText::GetLinesPerPage() const
{
    const float fLine = static_cast<float>(std::max(m_iFontSize, 1)) * LINE_SPACING;
    return std::max(1, static_cast<int>(GetHeight() / fLine));
}

void GuiText::SetFirstLine(int iLine)
{
    m_iFirstLine = std::clamp(iLine, 0, GetLineCount() - 1);
}

void GuiText::Draw(GuiPainter& rkPainter, float fAlpha)
{
    size_t uiStart = 0;
    for (int i = 0; i < m_iFirstLine && uiStart != std::u16string::npos; ++i)
    {
        uiStart = m_kText.find(u'\n', uiStart);
        if (uiStart != std::u16string::npos)
            ++uiStart;
    }
    const std::u16string kShown = uiStart == std::u16string::npos ? std::u16string() : m_kText.substr(uiStart);
    DrawText(rkPainter, kShown, IsGhosted() ? GuiLooks::TEXT_GHOSTED : m_kColor, fAlpha, 0.0f);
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
    // A text key or an id is enough to ask; without an answer the present text stays.
    if (!pkDialog || (GetTextKey().empty() && GetID().GetLength() == 0))
        return;
    std::u16string kText;
    if (pkDialog->GetText(GetID(), GetTextKey().c_str(), kText))
        SetText(kText);
}

}  // namespace Wm3
