/*
 * Passes frame updates, events and element actions to the current state when there is one, and
 * switches states while keeping their activation tokens in step.
 */
#include "platform/arbor/mode/Mode.h"

#include "platform/arbor/mode/ModeState.h"

namespace Wm3 {

// The char is never read; only the lifetime of this shared pointer matters to holders of the
// token.
Mode::Mode() : m_spLife(std::make_shared<char>(0))
{
}

Mode::~Mode() = default;

void Mode::Update(double dFrameTime)
{
    if (ModeState* pkState = GetState())
        pkState->Update(dFrameTime);
}

void Mode::Draw()
{
}

void Mode::HandleEvent(const Event& rkEvent)
{
    if (ModeState* pkState = GetState())
        pkState->HandleEvent(rkEvent);
}

void Mode::NotifyElementAction(GuiElement* pkElement)
{
    if (ModeState* pkState = GetState())
        pkState->NotifyElementAction(pkElement);
}

void Mode::NotifyActivation()
{
}

void Mode::NotifyDeactivation()
{
}

void Mode::SetState(ModeState* pkState)
{
    m_kState.Switch(
        pkState,
        [](ModeState* pkLeft) {
            // The token expires before the handler runs, so answers to the old activation are
            // already void there.
            pkLeft->EndActivation();
            pkLeft->NotifyDeactivation();
        },
        [](ModeState* pkEntered, ModeState* pkPrevious) {
            // The new token must exist before the handler, which may start requests that keep it.
            pkEntered->BeginActivation();
            pkEntered->NotifyActivation(pkPrevious);
        });
}

}  // namespace Wm3
