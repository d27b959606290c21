#pragma once

#include "bx/menu/StateMenuMode.h"

// The track selection ("trackselection"): one of the first three configured
// tracks, offered when its scene is installed, remembered in the active
// profile as a button index, and raced with "race" as a training or
// qualifying race (the kind the menus chose before).
class StateMenuTrackSelection : public StateMenuMode
{
public:
    static const Wm3::Rtti TYPE;

    static constexpr int BUTTONS = 3;

    explicit StateMenuTrackSelection(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;

private:
    // Whether button k stands for a configured track with a scene.
    static bool IsAvailable(int k);
    // Shows button k selected and the others not (none for -1).
    void ShowSelected(int k) const;
    void StartRace() const;
};
