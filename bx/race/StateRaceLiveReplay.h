#pragma once

#include "bx/race/StateRaceReplay.h"

class RaceLiveMode;

namespace Wm3 {
class GuiDialog;
}

// The replay of the player's last ride beside the ghost it raced ("replay"
// dialog): "restart" replays it again from the start, "pause" pauses and
// plays on, "game" goes back to the pre-race menu; Escape pauses.
class StateRaceLiveReplay : public StateRaceReplay
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceLiveReplay(RaceLiveMode* pkMode);

    const Wm3::Rtti& GetType() const override;
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    void HandleEvent(const Wm3::Event& rkEvent) override;
    void NotifyDeactivation() override;

    void Restart();
    void PauseReplay();
    void ResumeReplay();

private:
    // The dialog's button with the id, or null.
    Wm3::GuiElement* FindButton(const char* acId) const;
    void ShowPauseText(const char* acKey);

    RaceLiveMode* m_pkMode;
    Wm3::GuiDialog* mpReplayDialog;
};
