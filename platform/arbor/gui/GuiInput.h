#pragma once

#include "platform/arbor/gui/GuiText.h"

namespace Wm3 {

// A one-line text field. Typed text (any Unicode character, UTF-16 inside)
// goes in at the cursor; Backspace and Delete remove, Left, Right, Home and
// End move the cursor. Each change of the text reports the action. A
// password field shows stars; a field may hold a most number of characters.
class GuiInput : public GuiText
{
public:
    static const Rtti TYPE;

    GuiInput(const char* acId, float fX, float fY, float fWidth, float fHeight);

    const Rtti& GetType() const override;

    // Sets the text (cut to the most length) and puts the cursor at its end.
    void SetText(const std::u16string& rkText) override;
    int GetCursor() const { return m_iCursor; }
    void SetMaxLength(int iMaxLength) { m_iMaxLength = iMaxLength; }
    int GetMaxLength() const { return m_iMaxLength; }
    void SetPassword(bool bPassword) { m_bPassword = bPassword; }
    bool IsPassword() const { return m_bPassword; }

    bool CanFocus() const override { return IsVisible() && !IsGhosted(); }
    bool HandleKey(int iKeyCode) override;
    bool HandleText(const std::u16string& rkText) override;
    bool HandleClick(float fScreenX, float fScreenY) override;
    void Draw(GuiPainter& rkPainter, float fAlpha) override;

private:
    void Change(std::u16string kText, int iCursor);

    int m_iCursor;
    int m_iMaxLength;
    bool m_bPassword;
};

}  // namespace Wm3
