#pragma once

#include "platform/arbor/gui/GuiCheckBox.h"

#include <string>

namespace Wm3 {

// A radio button: one of a group (the radios of its dialog with the same
// group name) is selected; choosing one clears the others.
class GuiRadio : public GuiCheckBox
{
public:
    static const Rtti TYPE;

    GuiRadio(const char* acId, float fX, float fY, float fWidth, float fHeight, const char* acGroup);

    const Rtti& GetType() const override;

    const std::string& GetGroup() const { return m_kGroup; }
    // Selecting clears the other radios of the group.
    void SetSelected(bool bSelected) override;

protected:
    void Fire() override;
    bool IsMarked() const override { return IsSelected(); }

private:
    std::string m_kGroup;
};

}  // namespace Wm3
