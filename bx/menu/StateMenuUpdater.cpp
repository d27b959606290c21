/*
 * Runs the update check that stands before an online race and acts on its result. NotifyActivation
 * opens the waiting box and starts the query, Update polls it, and the result leads to the login
 * or start state, or to the error box whose buttons NotifyElementAction handles. mFinished marks a
 * result as handled, so Update acts on it once; mpQuery owns the check and is empty after a
 * cancel.
 */
#include "bx/menu/StateMenuUpdater.h"

#include "base/log/Log.h"
#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/app/BxProfile.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/OnlineStart.h"
#include "bx/menu/StateMenuPlay.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiElement.h"
#include "platform/arbor/update/UpdateQuery.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/Clock.h"

#include <cctype>

const Wm3::Rtti StateMenuUpdater::TYPE("Wm3.StateMenuUpdater", &StateMenuMode::TYPE);

StateMenuUpdater::StateMenuUpdater(MenuMode* pkMode) : StateMenuMode(pkMode), mFinished(false), mLastStatus(0)
{
}

StateMenuUpdater::~StateMenuUpdater() = default;

const Wm3::Rtti& StateMenuUpdater::GetType() const
{
    return TYPE;
}

bool StateMenuUpdater::IsVersionHash(const std::string& rkHash)
{
    if (rkHash.size() != static_cast<size_t>(BX::VERSION_HASH_LENGTH))
        return false;
    // The cast matters: isxdigit is undefined for negative values, which a plain char outside
    // ASCII can have.
    for (char c : rkHash)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

void StateMenuUpdater::NotifyActivation(Wm3::ModeState*)
{
    if (BXGui* pkGui = GetGui())
    {
        pkGui->SetTranslation("networkbox_message", "message_updater");
        mpDialog = pkGui->OpenDialog("networkbox");
        if (mpDialog)
            mpDialog->SetPosition(1, 1, 0.0f);
    }
    // An earlier check that failed or wanted an update is marked unfinished again; the next block
    // then drops its query and a fresh one is started.
    if (mFinished && mLastStatus != Wm3::UpdateQuery::StatusDone)
    {
        mFinished = false;
        mLastStatus = Wm3::UpdateQuery::StatusRunning;
    }
    if (!mFinished && mpQuery)
    {
        mpQuery->Cancel();
        mpQuery.reset();
    }
    if (!mpQuery)
        mpQuery = Wm3::UpdateQuery::Check(u"updater.exe -check 1 ");
}

void StateMenuUpdater::Update(double)
{
    if (!mpQuery || mFinished)
        return;
    int iStatus = mpQuery->GetStatus();
    if (iStatus == Wm3::UpdateQuery::StatusRunning)
    {
        // The pause keeps the wait from using a full processor core, at the price of at most ten
        // frames a second.
        Os::SleepMilliseconds(POLL_PAUSE);
        return;
    }
    // A check that calls the installation current without a usable hash
    // counts as failed: the server would refuse the empty hash.
    if (iStatus == Wm3::UpdateQuery::StatusDone && !IsVersionHash(mpQuery->GetVersionHash()))
    {
        Wm3::LogError("the update check gave no version hash");
        iStatus = Wm3::UpdateQuery::StatusFailed;
    }
    // Both fields are set before a state change, so a further Update does not act on the same
    // result again.
    mLastStatus = iStatus;
    mFinished = true;
    if (iStatus == Wm3::UpdateQuery::StatusDone)
    {
        BX* pkGame = GetGame();
        if (!pkGame)
            return;
        // The hash is handed over before the next state is entered, so that state already finds it
        // set.
        pkGame->mVersionHash = mpQuery->GetVersionHash().c_str();
        Wm3::LogInfo("setting version hash %s", static_cast<const char*>(pkGame->mVersionHash));
        const BxProfile* pkProfile = pkGame->GetActiveProfile();
        MenuMode* pkMode = GetMode();
        if (pkProfile && pkProfile->IsRegistered())
            EnterState(OnlineStart::GetStartState(*pkMode), "the online start");
        else
            EnterState(pkMode->mpLogin.get(), "the login");
    }
    else if (iStatus == Wm3::UpdateQuery::StatusFailed || iStatus == Wm3::UpdateQuery::StatusUpdateNeeded)
    {
        if (BXGui* pkGui = GetGui())
        {
            // The waiting box is closed first, because mpDialog can hold just one dialog and now
            // takes the error box.
            pkGui->CloseDialog(mpDialog);
            mpDialog = pkGui->OpenDialog("updater_error");
            if (mpDialog)
                mpDialog->SetPosition(1, 1, 0.0f);
        }
    }
}

bool StateMenuUpdater::StartUpdater()
{
    Os::ChildProcess kUpdater;
    const int iError = kUpdater.Start(UPDATER_PROGRAM, {UPDATER_PROGRAM}, {}, {});
    if (iError != 0)
    {
        Wm3::LogError("the Updater cannot be started (error %d)", iError);
        return false;
    }
    if (Wm3::ArkSystem::mpSystem)
        Wm3::ArkSystem::mpSystem->Shutdown(0, "starting Updater.exe");
    return true;
}

void StateMenuUpdater::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    if (pkElement->HasID("cancel"))
    {
        if (mpQuery)
        {
            mpQuery->Cancel();
            // With the query gone, Update returns at once instead of polling a cancelled check.
            mpQuery.reset();
        }
        MenuMode* pkMode = GetMode();
        EnterState(pkMode->mpPlay.get(), "the play menu");
    }
    else if (pkElement->HasID("update"))
    {
        StartUpdater();
    }
    ModeState::NotifyElementAction(pkElement);
}
