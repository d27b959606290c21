/*
 * Runs one sign-in from the waiting box to the server's answer. SendStart opens the box, logs the
 * session in and sends the start command; HandleEvent later replaces that box with the answer's
 * and records in the profile whether the player was admitted. mpDialog holds whichever box is
 * current, so leaving the state closes the right one. Derived classes supply the command, the
 * reading of a successful answer and what "okay" does.
 */
#include "bx/menu/StateMenuOnlineStart.h"

#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/app/BxProfile.h"
#include "bx/app/ServerAnswer.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/OnlineStart.h"
#include "bx/menu/StateMenuPlay.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/SessionEvent.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiElement.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Network.h"
#include "platform/wm3/object/Pointer.h"

// The two texts are kept as pointers, not copied, so they must outlive the state, as string
// literals do.
StateMenuOnlineStart::StateMenuOnlineStart(MenuMode* pkMode, const char* acCommand, const char* acMessageKey,
                                           bool bCentred)
    : StateMenuMode(pkMode), mCommand(acCommand), mMessageKey(acMessageKey), mCentred(bCentred)
{
}

void StateMenuOnlineStart::SendStart(const char* acLanguage)
{
    if (BXGui* pkGui = GetGui())
    {
        pkGui->SetTranslation("networkbox_message", mMessageKey);
        mpDialog = pkGui->OpenDialog("networkbox");
        if (mpDialog && mCentred)
            mpDialog->SetPosition(1, 1, 0.0f);
    }
    BX* pkGame = GetGame();
    // Without a log-in no request is sent, and the waiting box stays open.
    if (!pkGame || !OnlineStart::Connect(acLanguage))
        return;
    Wm3::Pointer<Wm3::ClientRequest> pkRequest = new Wm3::ClientRequest;
    pkRequest->AddCommand(mCommand);
    pkGame->mpSession->Send(pkRequest, GetMode(), this);
}

void StateMenuOnlineStart::HandleEvent(const Wm3::Event& rkEvent)
{
    AnswerBox kBox;
    const ServerAnswer::Outcome eOutcome = ServerAnswer::Handle(rkEvent, kBox);
    if (eOutcome == ServerAnswer::NOT_AN_ANSWER)
        return ModeState::HandleEvent(rkEvent);
    // The event was dealt with but decides nothing yet: the waiting box stays and the profile is
    // left alone.
    if (eOutcome == ServerAnswer::NOTHING)
        return;
    BXGui* pkGui = GetGui();
    if (pkGui)
        pkGui->CloseDialog(mpDialog);
    // A refusal's box is open already.
    mpDialog = pkGui ? pkGui->GetTopDialog() : nullptr;
    // Only SUCCESS admits the player. Every other outcome that gets this far counts as a refusal
    // and keeps the box taken over above.
    const bool bAdmitted = eOutcome == ServerAnswer::SUCCESS;
    if (bAdmitted)
    {
        // The cast relies on ServerAnswer::Handle reporting SUCCESS for session events only. The
        // answer is looked up by the same command text that SendStart put into the request.
        const Wm3::ClientRequest* pkRequest = static_cast<const Wm3::SessionEvent&>(rkEvent).GetRequest();
        ReadAnswer(pkRequest->GetCommand(0, mCommand), kBox);
        mpDialog = BX::ShowAnswerBox(kBox);
    }
    if (mpDialog && mCentred)
        mpDialog->SetPosition(1, 1, 0.0f);
    if (BxProfile* pkProfile = GetActiveProfile())
    {
        pkProfile->SetRegistered(bAdmitted);
        // GetGame needs no test here, since a profile was found and that takes a game.
        if (GetGame()->mpProfileConfig)
            GetGame()->mpProfileConfig->Save();
    }
}

void StateMenuOnlineStart::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    // Leaving the state (or entering it again) closes the box.
    MenuMode* pkMode = GetMode();
    if (pkElement->HasID("cancel"))
    {
        // Only the cancelling needs the system; the way back to the play menu is taken without it
        // too.
        if (Wm3::ArkSystem::mpSystem)
            Wm3::ArkSystem::mpSystem->GetNetwork()->Cancel();
        EnterState(pkMode->mpPlay.get(), "the play menu");
    }
    else if (pkElement->HasID("okay"))
    {
        Okay();
    }
    else if (pkElement->HasID("retry"))
    {
        pkMode->SetState(this);
    }
    else
    {
        ModeState::NotifyElementAction(pkElement);
    }
}
