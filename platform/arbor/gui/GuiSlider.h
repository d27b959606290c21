#pragma once

#include "platform/arbor/gui/GuiElement.h"

namespace Wm3 {

// A slider for a value from 0 to 1: Left and Right move it by its step, a
// click sets it where the track was hit. Each change reports the action.
class GuiSlider : public GuiElement
{
public:
    static const Rtti TYPE;

    GuiSlider(const char* acId, float fX, float fY, float fWidth, float fHeight);

    const Rtti& GetType() const override;

    float GetValue() const { return m_fValue; }
    // Clamped into 0 .. 1 (a value that is not a number gives 0).
    void SetValue(float fValue);
    void SetStep(float fStep);
    float GetStep() const { return m_fStep; }

    bool CanFocus() const override { return IsVisible() && !IsGhosted(); }
    bool HandleKey(int iKeyCode) override;
    bool HandleClick(float fScreenX, float fScreenY) override;
    void Draw(GuiPainter& rkPainter, float fAlpha) override;

private:
    void Change(float fValue);

    float m_fValue;
    float m_fStep;
};

}  // namespace Wm3
