#pragma once

#include "platform/wm3/object/Rtti.h"

#include <memory>

namespace Wm3 {

class Event;
class GuiElement;
class Mode;

// One state of a mode. The mode makes its states, owns them and switches
// between them with Mode::SetState; the current state gets the mode's
// frame updates, events and element actions. What a state does not handle
// goes to these base operations, which do nothing.
class ModeState
{
public:
    static const Rtti TYPE;

    explicit ModeState(Mode* pkMode);
    // A state destroyed while current stops being its mode's state, without
    // notifications.
    virtual ~ModeState();

    ModeState(const ModeState&) = delete;
    ModeState& operator=(const ModeState&) = delete;

    virtual const Rtti& GetType() const;
    bool IsDerived(const Rtti& rkType) const { return GetType().IsDerived(rkType); }

    // Once per frame while current, with the frame time in seconds.
    virtual void Update(double dFrameTime);
    virtual void HandleEvent(const Event& rkEvent);
    virtual void NotifyElementAction(GuiElement* pkElement);

    // The state became current; pkPrevious is the state it took over from
    // (null when there was none; itself when it was set again).
    virtual void NotifyActivation(ModeState* pkPrevious);
    virtual void NotifyDeactivation();

    Mode* GetMode() const { return m_pkMode; }

    // One token per activation: made as the state becomes current, expired
    // as it stops being current or is destroyed. An answer meant for one
    // activation keeps it and is dropped once it has expired, even when the
    // state has been entered again since.
    std::weak_ptr<const void> GetActivationToken() const { return m_spActivation; }

private:
    friend class Mode;
    void BeginActivation() { m_spActivation = std::make_shared<char>(0); }
    void EndActivation() { m_spActivation.reset(); }

    Mode* m_pkMode;
    std::shared_ptr<const void> m_spActivation;
};

}  // namespace Wm3
