/*
 * Keeps a value from 0 to 1 and maps it to the place of a knob. Keys and clicks go through Change,
 * which reports the action only if the value moved; SetValue sets it silently.
 */
#include "platform/arbor/gui/GuiSlider.h"

#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/gui/GuiLooks.h"
#include "platform/arbor/gui/GuiPainter.h"

#include <algorithm>
#include <cmath>

namespace Wm3 {

namespace {

const float KNOB_WIDTH = 14.0f;

}  // namespace

const Rtti GuiSlider::TYPE("Wm3.GuiSlider", &GuiElement::TYPE);

GuiSlider::GuiSlider(const char* acId, float fX, float fY, float fWidth, float fHeight)
    : GuiElement(acId, fX, fY, fWidth, fHeight), m_fValue(0.0f), m_fStep(0.05f)
{
}

const Rtti& GuiSlider::GetType() const
{
    return TYPE;
}

void GuiSlider::SetValue(float fValue)
{
    // Infinity gives 0 as well, not the nearer end.
    m_fValue = std::isfinite(fValue) ? std::clamp(fValue, 0.0f, 1.0f) : 0.0f;
}

void GuiSlider::SetStep(float fStep)
{
    // A step outside this range leaves the former one in place.
    if (std::isfinite(fStep) && fStep > 0.0f && fStep <= 1.0f)
        m_fStep = fStep;
}

void GuiSlider::Change(float fValue)
{
    const float fOld = m_fValue;
    SetValue(fValue);
    // Compared after clamping: Right at 0.98 goes to 1 and reports, the next Right does not.
    if (m_fValue != fOld)
        NotifyAction();
}

bool GuiSlider::HandleKey(int iKeyCode)
{
    if (iKeyCode == KEY_LEFT)
        Change(m_fValue - m_fStep);
    else if (iKeyCode == KEY_RIGHT)
        Change(m_fValue + m_fStep);
    else
        return false;
    return true;
}

bool GuiSlider::HandleClick(float fScreenX, float)
{
    const float fTrack = GetWidth() - KNOB_WIDTH;
    // Half the knob is taken off so that its middle lands on the click. A slider 214 wide at x 0
    // has a track of 200, and a click at 107 gives 0.5.
    if (fTrack > 0.0f)
        Change((fScreenX - GetScreenX() - KNOB_WIDTH * 0.5f) / fTrack);
    return true;
}

void GuiSlider::Draw(GuiPainter& rkPainter, float fAlpha)
{
    const float fX = GetScreenX();
    const float fY = GetScreenY();
    rkPainter.FillRect(fX, fY + GetHeight() * 0.4f, GetWidth(), GetHeight() * 0.2f, GuiLooks::TRACK, fAlpha);
    const float fKnobX = fX + m_fValue * std::max(GetWidth() - KNOB_WIDTH, 0.0f);
    rkPainter.FillRect(fKnobX, fY, KNOB_WIDTH, GetHeight(), IsGhosted() ? GuiLooks::BUTTON_GHOSTED : GuiLooks::KNOB,
                       fAlpha);
    if (HasFocus())
        rkPainter.FrameRect(fX, fY, GetWidth(), GetHeight(), GuiLooks::FRAME, GuiLooks::FOCUS, fAlpha);
}

}  // namespace Wm3
