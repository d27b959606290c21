#pragma once

#include "platform/arbor/gui/GuiText.h"

namespace Wm3 {

// A button: a text on a face, fired by a click, Return or Space. Its looks:
// plain, selected (the chosen one of several) and ghosted (not usable).
class GuiButton : public GuiText
{
public:
    static const Rtti TYPE;

    GuiButton(const char* acId, float fX, float fY, float fWidth, float fHeight);

    const Rtti& GetType() const override;

    bool IsSelected() const { return m_bSelected; }
    virtual void SetSelected(bool bSelected) { m_bSelected = bSelected; }
    void Select() { SetSelected(true); }

    bool CanFocus() const override { return IsVisible() && !IsGhosted(); }
    bool HandleKey(int iKeyCode) override;
    bool HandleClick(float fScreenX, float fScreenY) override;
    void Draw(GuiPainter& rkPainter, float fAlpha) override;

protected:
    // A click, Return or Space: the base reports the action.
    virtual void Fire();

private:
    bool m_bSelected;
};

}  // namespace Wm3
