#pragma once

#include "platform/arbor/mode/ModeState.h"

class RaceLiveMode;

namespace Wm3 {
class GuiDialog;
}

// The ghost choice. Online ("race_ghost"): which ride the game server gives
// as the ghost (mode 1 to 5, with a parameter for 3 to 5), fetched with a
// new game on "send". Training ("race_ghost_training"): whose stored
// training ride is the ghost, and deleting the player's own. Both set
// whether the ghost is shown.
class StateRaceLiveGetGhost : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    static constexpr int GHOST_MODES = 5;

    explicit StateRaceLiveGetGhost(RaceLiveMode* pkMode);

    const Wm3::Rtti& GetType() const override;
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void HandleEvent(const Wm3::Event& rkEvent) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    void NotifyDeactivation() override;

    // The ghost mode after iMode by iStep (+1 or -1), within 1 ... 5.
    static int NextGhostMode(int iMode, int iStep);

private:
    void ShowMode(int iMode, bool bClearParameter);
    void SendGhostRequest();
    void NextGhostProfile();
    void SaveProfile();

    RaceLiveMode* m_pkMode;
    Wm3::GuiDialog* mpDialog;
    Wm3::GuiDialog* mpDeleteBox;
    Wm3::GuiDialog* m_pkBox;  // the waiting box
};
