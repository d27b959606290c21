#include "bx/menu/StateMenuOptionsPlayer.h"

#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/PasswordHash.h"
#include "bx/menu/StateMenuOptions.h"
#include "bx/menu/StateMenuTrackSelection.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiInput.h"
#include "platform/arbor/gui/GuiRadio.h"

const Wm3::Rtti StateMenuOptionsPlayer::TYPE("Wm3.StateMenuOptionsPlayer", &StateMenuMode::TYPE);

StateMenuOptionsPlayer::StateMenuOptionsPlayer(MenuMode* pkMode)
    : StateMenuMode(pkMode), mFromTrackSelection(false), mPasswordEdited(false)
{
}

const Wm3::Rtti& StateMenuOptionsPlayer::GetType() const
{
    return TYPE;
}

void StateMenuOptionsPlayer::NotifyActivation(Wm3::ModeState* pkPrevious)
{
    mFromTrackSelection = pkPrevious && pkPrevious->IsDerived(StateMenuTrackSelection::TYPE);
    mPasswordEdited = false;
    OpenPageDialog("optionsplayer");
    BxProfile* pkProfile = GetActiveProfile();
    if (!mpDialog || !pkProfile)
        return;
    mpDialog->SetText("nickname", pkProfile->GetNickname());
    mpDialog->SetText("password", std::u16string());
    if (Wm3::GuiRadio* pkRadio = mpDialog->Find<Wm3::GuiRadio>(pkProfile->GetGender() == 1 ? "female" : "male"))
        pkRadio->SetSelected(true);
}

void StateMenuOptionsPlayer::NotifyDeactivation()
{
    BxProfile* pkProfile = GetActiveProfile();
    Wm3::GuiInput* pkPassword = mpDialog ? mpDialog->Find<Wm3::GuiInput>("password") : nullptr;
    // A field left empty keeps the stored hash: the hash of the empty
    // password could never log in and would only lose the stored one.
    if (mPasswordEdited && pkProfile && pkPassword && !pkPassword->GetText().empty())
        pkProfile->SetPassword(HashPassword(pkPassword->GetText()));
    StateMenuMode::NotifyDeactivation();
}

void StateMenuOptionsPlayer::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    MenuMode* pkMode = GetMode();
    BxProfile* pkProfile = GetActiveProfile();
    if (pkElement->HasID("back"))
    {
        if (mFromTrackSelection)
            pkMode->SetState(pkMode->mpTrackSelection.get());
        else
            pkMode->SetState(pkMode->mpOptions.get());
    }
    else if (pkElement->HasID("register"))
    {
        EnterState(pkMode->mpRegistration.get(), "the registration");
    }
    else if (pkElement->HasID("nickname"))
    {
        if (pkProfile && pkElement->IsDerived(Wm3::GuiInput::TYPE))
        {
            pkProfile->SetNickname(static_cast<Wm3::GuiInput*>(pkElement)->GetText());
            pkProfile->SetPassword(std::u16string());
        }
        if (mpDialog)
            mpDialog->SetText("password", std::u16string());
    }
    else if (pkElement->HasID("password"))
    {
        mPasswordEdited = true;
    }
    else if (pkElement->HasID("male") || pkElement->HasID("female"))
    {
        if (pkProfile)
            pkProfile->SetGender(pkElement->HasID("female") ? 1 : 0);
    }
    ModeState::NotifyElementAction(pkElement);
}
