#pragma once

#include "platform/arbor/gui/GuiDialog.h"

namespace Wm3 {
class GuiSlider;
}

// The sound options: five sliders for the active profile's volumes
// ("global", "engine", "effects", "interface", "music") and "reset".
class OptionsSoundMenu : public Wm3::GuiDialog
{
public:
    OptionsSoundMenu(Wm3::GuiSystem* pkSystem, const char* acId, float fX, float fY, float fWidth, float fHeight);
    ~OptionsSoundMenu() override;

    // The sliders show the profile's volumes; "global" gets the focus.
    void Created() override;
    // A slider stores its volume in the profile ("global" sets the sound
    // renderer's global volume at once); "reset" gives every volume its
    // default. Then the engine's dialog. The profile file is saved elsewhere.
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;

private:
    void ShowVolumes();

    Wm3::GuiSlider* mpGlobal;
    Wm3::GuiSlider* mpEngine;
    Wm3::GuiSlider* mpEffects;
    Wm3::GuiSlider* mpInterface;
    Wm3::GuiSlider* mpMusic;
};
