#pragma once

#include "platform/arbor/mode/CurrentSwitch.h"

#include <memory>

namespace Wm3 {

class Event;
class GuiElement;
class ModeState;

// One mode of the application (splash, menu, a race): made current with
// ArkApplication::SetMode, it gets the frame updates, drawing and input while
// it is current, and hands them on to its current state. A mode owns its
// states; it must not be destroyed while it is the application's current
// mode (the application's own destruction aside).
class Mode
{
public:
    Mode();
    virtual ~Mode();

    Mode(const Mode&) = delete;
    Mode& operator=(const Mode&) = delete;

    // Once per frame while current, with the frame time in seconds. The
    // base runs the current state's Update.
    virtual void Update(double dFrameTime);

    // Once per frame after Update while current. The base draws nothing.
    virtual void Draw();

    // The base hands the event, or the element action, to the current state.
    virtual void HandleEvent(const Event& rkEvent);
    virtual void NotifyElementAction(GuiElement* pkElement);

    // The mode became current, or stopped being current. The base does
    // nothing.
    virtual void NotifyActivation();
    virtual void NotifyDeactivation();

    // Switches the state at once (CurrentSwitch.h): the old state's
    // NotifyDeactivation, then the new state's NotifyActivation with the old
    // state. Null leaves the mode without a state.
    void SetState(ModeState* pkState);
    ModeState* GetState() const { return m_kState.Get(); }

    // For ModeState's destructor: a destroyed state stops being current
    // without notifications.
    void ForgetState(const ModeState* pkState) { m_kState.Forget(pkState); }

    // Expires when the mode is destroyed: whoever answers the mode later
    // (the network's answers) keeps this instead of trusting the pointer.
    std::weak_ptr<const void> GetLifeToken() const { return m_spLife; }

private:
    CurrentSwitch<ModeState> m_kState;
    std::shared_ptr<const void> m_spLife;
};

}  // namespace Wm3
