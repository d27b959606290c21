/*
 * Plays the credits dialog with the scrolling animation and returns to the main menu in one of
 * three ways: Update sees the end of the scrolling, HandleEvent a key press, NotifyElementAction
 * the "back" button. The dialog is kept in mpDialog, so the base class closes it whichever way is
 * taken.
 */
#include "bx/menu/StateMenuCredits.h"

#include "bx/app/BXGui.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/StateMenuMain.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/gui/GuiDialog.h"

const Wm3::Rtti StateMenuCredits::TYPE("Wm3.StateMenuCredits", &StateMenuMode::TYPE);

StateMenuCredits::StateMenuCredits(MenuMode* pkMode) : StateMenuMode(pkMode) {}

const Wm3::Rtti& StateMenuCredits::GetType() const
{
    return TYPE;
}

void StateMenuCredits::NotifyActivation(Wm3::ModeState*)
{
    BXGui* pkGui = GetGui();
    mpDialog = pkGui ? pkGui->OpenDialog("credits", false, std::u16string(), Wm3::GuiDialog::ANIMATION_SCROLL)
                     : nullptr;
    if (mpDialog)
        mpDialog->SetPosition(1, 0, 0.0f);
}

void StateMenuCredits::Update(double)
{
    BXGui* pkGui = GetGui();
    // The scrolling has run its course (IsAnimating only tells whether it is
    // still running).
    if (mpDialog && pkGui && mpDialog->GetAnimation() == Wm3::GuiDialog::ANIMATION_SCROLL &&
        mpDialog->IsAnimatorDone(pkGui->GetTime()))
        GetMode()->SetState(GetMode()->mpMain.get());
}

void StateMenuCredits::HandleEvent(const Wm3::Event& rkEvent)
{
    if (rkEvent.IsDerived(Wm3::KeyEvent::TYPE))
    {
        const auto& rkKey = static_cast<const Wm3::KeyEvent&>(rkEvent);
        // Only a fresh press counts. Without this test, the release or the repeat of a key still
        // held from the main menu would end the credits at once.
        if (!rkKey.IsReleased() && rkKey.GetKind() != Wm3::KeyEvent::KIND_REPEAT)
        {
            // The key that ends the credits is used up here and does not reach the base class.
            GetMode()->SetState(GetMode()->mpMain.get());
            return;
        }
    }
    ModeState::HandleEvent(rkEvent);
}

void StateMenuCredits::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    if (pkElement->HasID("back"))
        GetMode()->SetState(GetMode()->mpMain.get());
    // Unlike a key press, "back" is still passed on to the base class after the switch.
    ModeState::NotifyElementAction(pkElement);
}
