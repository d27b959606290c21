/*
 * Places a dialog on the screen, routes keys, text and clicks to its elements, and fades or slides
 * it while an animation runs. A click moves the focus, and keys and text then go to the focused
 * element, which the dialog points to separately from owning it. StartAnimation records the kind
 * and start, Animate turns the time into an alpha and a shift, and Draw applies both. IsAnimating
 * judges by the time of the last Animate call, so Animate has to be called as time passes.
 */
#include "platform/arbor/gui/GuiDialog.h"

#include "base/text/TextConversion.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/gui/GuiLooks.h"
#include "platform/arbor/gui/GuiPainter.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/arbor/gui/GuiText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Wm3 {

namespace {

// How far the open and close animations slide the dialog, in pixels.
const float SLIDE = 40.0f;
const double DEFAULT_SCROLL_TIME = 20.0;

}  // namespace

const Rtti GuiDialog::TYPE("Wm3.GuiDialog", &GuiContainer::TYPE);

// -1 marks a dialog that SetPosition has not placed; UpdatePosition then leaves the rectangle
// given here.
GuiDialog::GuiDialog(GuiSystem* pkSystem, const char* acId, float fX, float fY, float fWidth, float fHeight)
    : GuiContainer(acId, fX, fY, fWidth, fHeight),
      m_pkSystem(pkSystem),
      m_pkFocus(nullptr),
      m_iHorizontal(-1),
      m_iVertical(-1),
      m_fOffset(0.0f),
      m_fAnimationShift(0.0f),
      m_fAnimationAlpha(1.0f),
      m_iAnimation(ANIMATION_NONE),
      m_dAnimationStart(0.0),
      m_dTime(0.0),
      m_dScrollTime(DEFAULT_SCROLL_TIME),
      m_bModal(false),
      m_bHUD(false),
      m_bPanel(true)
{
}

GuiDialog::~GuiDialog() = default;

const Rtti& GuiDialog::GetType() const
{
    return TYPE;
}

void GuiDialog::Created()
{
}

void GuiDialog::NotifyElementAction(GuiElement* pkElement)
{
    if (m_pkSystem)
        m_pkSystem->NotifyApplication(pkElement);
}

bool GuiDialog::GetText(const char*, const char* acKey, std::u16string& rkText)
{
    if (!acKey || !acKey[0])
        return false;
    if (m_pkSystem && m_pkSystem->GetSetText(acKey, rkText))
        return true;
    return m_pkSystem && m_pkSystem->GetText(acKey, GetID(), rkText);
}

void GuiDialog::SetText(const char* acId, const std::u16string& rkText)
{
    if (GuiText* pkText = Find<GuiText>(acId))
        pkText->SetText(rkText);
}

void GuiDialog::SetText(const char* acId, int iValue, const char* acUnit)
{
    std::u16string kText;
    AsciiToUtf16(kText, (std::to_string(iValue) + (acUnit ? acUnit : "")).c_str());
    SetText(acId, kText);
}

void GuiDialog::SetPosition(int iHorizontal, int iVertical, float fOffset)
{
    m_iHorizontal = std::clamp(iHorizontal, 0, 2);
    m_iVertical = std::clamp(iVertical, 0, 2);
    m_fOffset = std::isfinite(fOffset) ? fOffset : 0.0f;
    UpdatePosition();
}

void GuiDialog::UpdatePosition()
{
    if (m_iHorizontal < 0 || !m_pkSystem)
        return;
    const float fScreenWidth = static_cast<float>(m_pkSystem->GetScreenWidth());
    const float fScreenHeight = static_cast<float>(m_pkSystem->GetScreenHeight());
    // Both axes use the height, so the margins come out equal: 0.1 on a 1920 by 1080 screen is 108
    // pixels from the side as well as from the top.
    const float fOffset = m_fOffset * fScreenHeight;
    const float fX = m_iHorizontal == 0   ? fOffset
                     : m_iHorizontal == 1 ? (fScreenWidth - GetWidth()) * 0.5f
                                          : fScreenWidth - GetWidth() - fOffset;
    const float fY = m_iVertical == 0   ? fOffset
                     : m_iVertical == 1 ? (fScreenHeight - GetHeight()) * 0.5f + fOffset
                                        : fScreenHeight - GetHeight() - fOffset;
    // Kept to whole pixels: a width of 801 centred on 1920 gives 559.5 and lands on 559.
    SetRectangle(std::floor(fX), std::floor(fY), GetWidth(), GetHeight());
}

void GuiDialog::SetScrollTime(double dSeconds)
{
    if (std::isfinite(dSeconds) && dSeconds > 0.0)
        m_dScrollTime = dSeconds;
}

void GuiDialog::SetFocus(GuiElement* pkElement)
{
    if (!pkElement)
    {
        m_pkFocus = nullptr;
        return;
    }
    // A refused element leaves the focus where it was.
    if (pkElement->GetDialog() == this && pkElement->CanFocus())
        m_pkFocus = pkElement;
}

void GuiDialog::MoveFocus(int iStep)
{
    // Collected afresh for each move, since the elements that can take the focus may have changed.
    // Without a current one in the list, a step forward starts at the first and a step back at the
    // last.
    std::vector<GuiElement*> kElements;
    CollectFocusable(kElements);
    if (kElements.empty())
        return;
    const auto it = std::find(kElements.begin(), kElements.end(), m_pkFocus);
    const int iCount = static_cast<int>(kElements.size());
    int iIndex = 0;
    // Adding the count keeps the index from going negative: with three elements, -1 from the first
    // gives (0 - 1 + 3) % 3 = 2, the last.
    if (it != kElements.end())
        iIndex = (static_cast<int>(it - kElements.begin()) + iStep + iCount) % iCount;
    else if (iStep < 0)
        iIndex = iCount - 1;
    m_pkFocus = kElements[static_cast<size_t>(iIndex)];
}

bool GuiDialog::HandleKey(int iKeyCode)
{
    // The element may have stopped taking the focus since it got it; the key must not reach it
    // then.
    if (m_pkFocus && !m_pkFocus->CanFocus())
        m_pkFocus = nullptr;
    // The element is asked first, so it can keep Tab, Up or Down for itself.
    if (m_pkFocus && m_pkFocus->HandleKey(iKeyCode))
        return true;
    if (iKeyCode == KEY_TAB || iKeyCode == KEY_DOWN)
    {
        MoveFocus(1);
        return true;
    }
    if (iKeyCode == KEY_UP)
    {
        MoveFocus(-1);
        return true;
    }
    return false;
}

bool GuiDialog::HandleText(const std::u16string& rkText)
{
    return m_pkFocus && m_pkFocus->CanFocus() && m_pkFocus->HandleText(rkText);
}

bool GuiDialog::HandleClick(float fScreenX, float fScreenY)
{
    GuiElement* pkElement = FindClickable(fScreenX, fScreenY);
    // A click on the bare panel counts as used; one outside the dialog does not.
    if (!pkElement)
        return Contains(fScreenX, fScreenY);
    SetFocus(pkElement);
    pkElement->HandleClick(fScreenX, fScreenY);
    return true;
}

void GuiDialog::StartAnimation(int iAnimation, double dTime)
{
    m_iAnimation = iAnimation;
    m_dAnimationStart = dTime;
    // Applied at once, so an opening dialog starts out transparent instead of showing at full
    // alpha until the next Animate.
    Animate(dTime);
}

double GuiDialog::GetAnimationLength() const
{
    switch (m_iAnimation)
    {
    case ANIMATION_SCROLL:
        return m_dScrollTime;
    case ANIMATION_OPEN:
        return OPEN_TIME;
    case ANIMATION_CLOSE:
        return CLOSE_TIME;
    default:
        return 0.0;
    }
}

bool GuiDialog::IsAnimating() const
{
    return !IsAnimatorDone(m_dTime);
}

bool GuiDialog::IsAnimatorDone(double dTime) const
{
    return m_iAnimation == ANIMATION_NONE || dTime - m_dAnimationStart >= GetAnimationLength();
}

void GuiDialog::Animate(double dTime)
{
    m_dTime = dTime;
    const double dLength = GetAnimationLength();
    // 0.1 s into an opening of 0.25 s the part is 0.4: alpha 0.4 and a shift of 24 pixels. A
    // length of 0 counts as finished, which also avoids the division.
    const float fPart = dLength > 0.0 ? static_cast<float>(std::clamp((dTime - m_dAnimationStart) / dLength, 0.0, 1.0))
                                      : 1.0f;
    m_fAnimationAlpha = 1.0f;
    m_fAnimationShift = 0.0f;
    if (m_iAnimation == ANIMATION_OPEN)
    {
        m_fAnimationAlpha = fPart;
        m_fAnimationShift = (1.0f - fPart) * SLIDE;
    }
    else if (m_iAnimation == ANIMATION_CLOSE)
    {
        m_fAnimationAlpha = 1.0f - fPart;
        m_fAnimationShift = fPart * SLIDE;
    }
}

void GuiDialog::Draw(GuiPainter& rkPainter, float fAlpha)
{
    const float fShown = fAlpha * m_fAnimationAlpha;
    if (fShown <= 0.0f)
        return;
    const float fX = GetX();
    const float fY = GetY();
    // The content is drawn moved by the animation; the dialog keeps its place.
    float fShift = m_fAnimationShift;
    if (m_iAnimation == ANIMATION_SCROLL && !IsAnimatorDone(m_dTime))
    {
        const float fPart = static_cast<float>((m_dTime - m_dAnimationStart) / m_dScrollTime);
        // For a height of 600 the shift runs from 600 through 0 at half time to -600.
        fShift = GetHeight() * (1.0f - 2.0f * fPart);
    }
    // Elements work out their screen position through their parents, so moving the dialog's
    // rectangle moves its content. It has to be put back after drawing, or the shift would add up
    // with every frame and clicks would miss.
    SetRectangle(fX, fY + fShift, GetWidth(), GetHeight());
    if (m_bPanel)
    {
        // m_fAnimationShift is 0 during a scroll, so the panel stands still while the content
        // moves.
        rkPainter.FillRect(fX, fY + m_fAnimationShift, GetWidth(), GetHeight(), GuiLooks::PANEL, fShown);
        rkPainter.FrameRect(fX, fY + m_fAnimationShift, GetWidth(), GetHeight(), GuiLooks::FRAME,
                            GuiLooks::PANEL_FRAME, fShown);
    }
    GuiContainer::Draw(rkPainter, fShown);
    SetRectangle(fX, fY, GetWidth(), GetHeight());
}

}  // namespace Wm3
