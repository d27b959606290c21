#pragma once

#include "bx/menu/StateMenuMode.h"

// The credits ("credits"), scrolling up once; a key press or the end of the
// scrolling goes back to the main menu.
class StateMenuCredits : public StateMenuMode
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuCredits(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void Update(double dFrameTime) override;
    void HandleEvent(const Wm3::Event& rkEvent) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
};
