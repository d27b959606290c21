/*
 * Asks for nickname and password, puts them in the active profile and moves on to the online
 * start. The dialog never talks to the server itself: the start state logs in later with what the
 * profile then holds, so "okay" fills the profile before it switches. mPasswordEdited links the
 * password field's action to "okay" and decides whether the stored hash is replaced.
 */
#include "bx/menu/StateMenuLogin.h"

#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/app/BxProfile.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/OnlineStart.h"
#include "bx/menu/StateMenuPlay.h"
#include "bx/menu/PasswordHash.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiInput.h"

const Wm3::Rtti StateMenuLogin::TYPE("Wm3.StateMenuLogin", &StateMenuMode::TYPE);

StateMenuLogin::StateMenuLogin(MenuMode* pkMode) : StateMenuMode(pkMode), mPasswordEdited(false) {}

const Wm3::Rtti& StateMenuLogin::GetType() const
{
    return TYPE;
}

void StateMenuLogin::NotifyActivation(Wm3::ModeState*)
{
    // The same state object is entered again on later visits, so an edit from an earlier one must
    // not count.
    mPasswordEdited = false;
    BXGui* pkGui = GetGui();
    mpDialog = pkGui ? pkGui->OpenDialog("login") : nullptr;
    if (!mpDialog)
        return;
    const BxProfile* pkProfile = GetActiveProfile();
    Wm3::GuiInput* pkNickname = mpDialog->Find<Wm3::GuiInput>("nickname");
    Wm3::GuiInput* pkPassword = mpDialog->Find<Wm3::GuiInput>("password");
    if (pkNickname)
        pkNickname->SetText(pkProfile ? pkProfile->GetNickname() : std::u16string());
    if (pkPassword)
        pkPassword->SetText(std::u16string());
    // Without a nickname input the condition is false and the password gets the focus.
    Wm3::GuiInput* pkFocus = pkNickname && pkNickname->GetText().empty() ? pkNickname : pkPassword;
    if (pkFocus)
        mpDialog->SetFocus(pkFocus);
}

void StateMenuLogin::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    MenuMode* pkMode = GetMode();
    if (pkElement->HasID("back"))
    {
        EnterState(pkMode->mpPlay.get(), "the play menu");
    }
    else if (pkElement->HasID("register"))
    {
        EnterState(pkMode->mpRegistration.get(), "the registration");
    }
    else if (pkElement->HasID("password"))
    {
        mPasswordEdited = true;
    }
    else if (pkElement->HasID("okay"))
    {
        BX* pkGame = GetGame();
        // The profile is null without a game, so the profile test below covers the uses of pkGame
        // as well.
        BxProfile* pkProfile = GetActiveProfile();
        if (pkProfile && mpDialog)
        {
            if (const Wm3::GuiInput* pkNickname = mpDialog->Find<Wm3::GuiInput>("nickname"))
                pkProfile->SetNickname(pkNickname->GetText());
            const Wm3::GuiInput* pkPassword = mpDialog->Find<Wm3::GuiInput>("password");
            // A password typed and wiped again keeps the stored hash: the
            // hash of nothing could never log in.
            if (mPasswordEdited && pkPassword && !pkPassword->GetText().empty())
                pkProfile->SetPassword(HashPassword(pkPassword->GetText()));
            // With the developer switch the profile counts as registered before an answer has
            // come.
            if (pkGame->mDeveloper)
                pkProfile->SetRegistered(true);
            if (pkGame->mpProfileConfig)
                pkGame->mpProfileConfig->Save();
        }
        // OnlineStart::Connect reads nickname and hash from the profile, which is why this comes
        // last. A race type without a start state gives null here; EnterState then logs it and the
        // login stays.
        EnterState(OnlineStart::GetStartState(*pkMode), "the online start");
    }
    else
    {
        ModeState::NotifyElementAction(pkElement);
    }
}
