#pragma once

#include "platform/arbor/gui/GuiButton.h"

namespace Wm3 {

// A check box: a box with a mark and its text to the right; a click, Return
// or Space turns the mark over and reports the action.
class GuiCheckBox : public GuiButton
{
public:
    static const Rtti TYPE;

    GuiCheckBox(const char* acId, float fX, float fY, float fWidth, float fHeight);

    const Rtti& GetType() const override;

    bool IsChecked() const { return m_bChecked; }
    void SetChecked(bool bChecked) { m_bChecked = bChecked; }

    void Draw(GuiPainter& rkPainter, float fAlpha) override;

protected:
    void Fire() override;
    // Whether the box shows its mark.
    virtual bool IsMarked() const { return m_bChecked; }

private:
    bool m_bChecked;
};

}  // namespace Wm3
