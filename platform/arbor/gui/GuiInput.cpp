/*
 * Edits one UTF-16 string at a cursor and paints it as a field. HandleText and HandleKey build an
 * edited copy of the text and pass it with the wanted cursor to Change, which cuts it to the
 * length limit, stores it and reports the action if the text differs. SetText stores without that
 * report. The cursor is an index in code units from 0 to the text's length, and Draw uses it on
 * the shown string as well.
 */
#include "platform/arbor/gui/GuiInput.h"

#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/gui/GuiLooks.h"
#include "platform/arbor/gui/GuiPainter.h"

#include <algorithm>

namespace Wm3 {

namespace {

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The length of the text cut to at most iMaxLength code units without
// splitting a surrogate pair (0 or less: no limit).
size_t CutLength(const std::u16string& rkText, int iMaxLength)
{
    if (iMaxLength <= 0 || rkText.size() <= static_cast<size_t>(iMaxLength))
        return rkText.size();
    size_t uiLength = static_cast<size_t>(iMaxLength);
    // The size is above uiLength here, so the index is valid. With a limit of 3 and two letters
    // before a surrogate pair, index 3 holds the pair's second half, so the cut falls to 2 and the
    // whole pair goes.
    if (IsLowSurrogate(rkText[uiLength]))
        --uiLength;
    return uiLength;
}

}  // namespace

const Rtti GuiInput::TYPE("Wm3.GuiInput", &GuiText::TYPE);

GuiInput::GuiInput(const char* acId, float fX, float fY, float fWidth, float fHeight)
    : GuiText(acId, fX, fY, fWidth, fHeight), m_iCursor(0), m_iMaxLength(0), m_bPassword(false)
{
    SetColor(GuiLooks::FIELD_TEXT);
}

const Rtti& GuiInput::GetType() const
{
    return TYPE;
}

void GuiInput::SetText(const std::u16string& rkText)
{
    const std::u16string kCut = rkText.substr(0, CutLength(rkText, m_iMaxLength));
    GuiText::SetText(kCut);
    m_iCursor = static_cast<int>(kCut.size());
}

void GuiInput::Change(std::u16string kText, int iCursor)
{
    kText.resize(CutLength(kText, m_iMaxLength));
    // Compared before the store replaces the old text. In a full field of 3 holding "abc", typing
    // at the end is cut back to "abc" and reports nothing, while "x" typed at cursor 1 gives "axb"
    // and pushes the "c" out.
    const bool bChanged = kText != GetText();
    GuiText::SetText(kText);
    // The cut may leave the text shorter than the wanted cursor.
    m_iCursor = std::clamp(iCursor, 0, static_cast<int>(kText.size()));
    if (bChanged)
        NotifyAction();
}

bool GuiInput::HandleText(const std::u16string& rkText)
{
    std::u16string kText = GetText();
    std::u16string kTyped;
    // Drops control characters; both halves of a surrogate pair lie far above them and pass.
    for (char16_t c : rkText)
        if (c >= 0x20 && c != 0x7F)
            kTyped += c;
    if (kTyped.empty())
        return true;
    // insert throws if the position is past the end, so the cursor must never exceed the text's
    // length.
    kText.insert(static_cast<size_t>(m_iCursor), kTyped);
    Change(std::move(kText), m_iCursor + static_cast<int>(kTyped.size()));
    return true;
}

bool GuiInput::HandleKey(int iKeyCode)
{
    const std::u16string& rkText = GetText();
    const int iLength = static_cast<int>(rkText.size());
    // Steps over a whole surrogate pair.
    auto Before = [&](int i) { return i >= 2 && IsLowSurrogate(rkText[static_cast<size_t>(i - 1)]) ? 2 : 1; };
    auto After = [&](int i) { return i + 1 < iLength && IsLowSurrogate(rkText[static_cast<size_t>(i + 1)]) ? 2 : 1; };
    switch (iKeyCode)
    {
    // The editing keys count as used even when there is nothing to remove or no way to move.
    case KEY_BACKSPACE:
        if (m_iCursor > 0)
        {
            const int iCount = Before(m_iCursor);
            std::u16string kText = rkText;
            kText.erase(static_cast<size_t>(m_iCursor - iCount), static_cast<size_t>(iCount));
            Change(std::move(kText), m_iCursor - iCount);
        }
        return true;
    case KEY_DELETE:
        if (m_iCursor < iLength)
        {
            std::u16string kText = rkText;
            kText.erase(static_cast<size_t>(m_iCursor), static_cast<size_t>(After(m_iCursor)));
            Change(std::move(kText), m_iCursor);
        }
        return true;
    case KEY_LEFT:
        m_iCursor = std::max(0, m_iCursor - (m_iCursor > 0 ? Before(m_iCursor) : 0));
        return true;
    case KEY_RIGHT:
        m_iCursor = std::min(iLength, m_iCursor + (m_iCursor < iLength ? After(m_iCursor) : 0));
        return true;
    case KEY_HOME:
        m_iCursor = 0;
        return true;
    case KEY_END:
        m_iCursor = iLength;
        return true;
    default:
        return false;
    }
}

// A click only takes the focus; the cursor stays where it was.
bool GuiInput::HandleClick(float, float)
{
    SetFocus();
    return true;
}

void GuiInput::Draw(GuiPainter& rkPainter, float fAlpha)
{
    const float fX = GetScreenX();
    const float fY = GetScreenY();
    rkPainter.FillRect(fX, fY, GetWidth(), GetHeight(), IsGhosted() ? GuiLooks::BUTTON_GHOSTED : GuiLooks::FIELD,
                       fAlpha);
    // One star for each code unit keeps the cursor index valid in the stars too; a surrogate pair
    // shows as two.
    const std::u16string kShown = m_bPassword ? std::u16string(GetText().size(), u'*') : GetText();
    DrawText(rkPainter, kShown, GetColor(), fAlpha, GuiLooks::INSET);
    if (HasFocus())
    {
        rkPainter.FrameRect(fX, fY, GetWidth(), GetHeight(), GuiLooks::FRAME, GuiLooks::FOCUS, fAlpha);
        const float fCursorX =
            fX + GuiLooks::INSET + rkPainter.MeasureText(kShown.substr(0, static_cast<size_t>(m_iCursor)), GetFontSize());
        // Text too long for the field would carry the cursor outside, so it stops at the right
        // inset: at x 292 for a field at 100 that is 200 wide.
        rkPainter.FillRect(std::min(fCursorX, fX + GetWidth() - GuiLooks::INSET), fY + 4.0f, 2.0f, GetHeight() - 8.0f,
                           GetColor(), fAlpha);
    }
}

}  // namespace Wm3
