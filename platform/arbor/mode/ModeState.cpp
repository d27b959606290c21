/*
 * Gives states handlers that do nothing, so a derived state overrides only what it needs, and
 * detaches a destroyed state from its mode.
 */
#include "platform/arbor/mode/ModeState.h"

#include "platform/arbor/mode/Mode.h"

namespace Wm3 {

const Rtti ModeState::TYPE("Wm3.ModeState", nullptr);

ModeState::ModeState(Mode* pkMode) : m_pkMode(pkMode)
{
}

ModeState::~ModeState()
{
    // Has an effect only when this state is the current one. The mode must still exist at this
    // point.
    if (m_pkMode)
        m_pkMode->ForgetState(this);
}

const Rtti& ModeState::GetType() const
{
    return TYPE;
}

void ModeState::Update(double)
{
}

void ModeState::HandleEvent(const Event&)
{
}

void ModeState::NotifyElementAction(GuiElement*)
{
}

void ModeState::NotifyActivation(ModeState*)
{
}

void ModeState::NotifyDeactivation()
{
}

}  // namespace Wm3
