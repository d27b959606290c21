#pragma once

#include "platform/arbor/gui/GuiColor.h"
#include "platform/arbor/gui/GuiElement.h"

#include <string>

namespace Wm3 {

// A text shown in the element's rectangle (UTF-16), aligned left, centred or
// right, on one line or wrapped onto as many as fit.
class GuiText : public GuiElement
{
public:
    static const Rtti TYPE;

    enum Align
    {
        ALIGN_LEFT,
        ALIGN_CENTER,
        ALIGN_RIGHT
    };

    GuiText(const char* acId, float fX, float fY, float fWidth, float fHeight);

    const Rtti& GetType() const override;

    const std::u16string& GetText() const { return m_kText; }
    virtual void SetText(const std::u16string& rkText);

    void SetAlign(Align eAlign) { m_eAlign = eAlign; }
    Align GetAlign() const { return m_eAlign; }
    void SetMultiLine(bool bMultiLine) { m_bMultiLine = bMultiLine; }
    bool IsMultiLine() const { return m_bMultiLine; }
    void SetColor(const GuiColor& rkColor) { m_kColor = rkColor; }
    const GuiColor& GetColor() const { return m_kColor; }
    // Font size in pixels.
    void SetFontSize(int iSize) { m_iFontSize = iSize; }
    int GetFontSize() const { return m_iFontSize; }

    // Paging of a long text: its lines are the parts between line breaks
    // ('\n'); a page is as many lines as the rectangle's height holds at the
    // font size (LINE_SPACING times the size a line, at least one). The text
    // is drawn from the first shown line on.
    int GetLineCount() const;
    int GetLinesPerPage() const;
    int GetFirstLine() const { return m_iFirstLine; }
    // Clamped to 0 ... the line count less one.
    void SetFirstLine(int iLine);
    static constexpr float LINE_SPACING = 1.25f;

    void Draw(GuiPainter& rkPainter, float fAlpha) override;
    // The text of the key, asked of the dialog (GuiDialog::GetText); an
    // element without a key keeps its text.
    void RefreshText() override;

protected:
    // The text drawn in the rectangle with the colour.
    void DrawText(GuiPainter& rkPainter, const std::u16string& rkText, const GuiColor& rkColor, float fAlpha,
                  float fInset) const;

private:
    std::u16string m_kText;
    Align m_eAlign;
    bool m_bMultiLine;
    GuiColor m_kColor;
    int m_iFontSize;
    int m_iFirstLine;
};

}  // namespace Wm3
