/*
 * Lets the player choose a ghost, with one of two dialogs picked by the race type. The choices are
 * written straight into the profile, which ShowMode reads back to fill the online dialog. For an
 * online race, SendGhostRequest sends the request, HandleEvent takes the answer and the mode then
 * goes to the pre-race menu; a training race skips the server. mpDeleteBox and m_pkBox are boxes
 * on top of the main dialog, and deactivation closes all three.
 */
#include "bx/race/StateRaceLiveGetGhost.h"

#include "base/format/FormatNarrow.h"
#include "base/text/TextConversion.h"
#include "bx/app/BX.h"
#include "bx/app/BxProfile.h"
#include "bx/race/LiveRaceAnswers.h"
#include "bx/race/LiveRaceRequests.h"
#include "bx/race/RaceLiveMode.h"
#include "bx/race/StateRaceLiveGame.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/gui/GuiCheckBox.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiInput.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Network.h"

#include <cstdlib>
#include <string>

const Wm3::Rtti StateRaceLiveGetGhost::TYPE("StateRaceLiveGetGhost", &Wm3::ModeState::TYPE);

StateRaceLiveGetGhost::StateRaceLiveGetGhost(RaceLiveMode* pkMode)
    : Wm3::ModeState(pkMode), m_pkMode(pkMode), mpDialog(nullptr), mpDeleteBox(nullptr), m_pkBox(nullptr)
{
}

const Wm3::Rtti& StateRaceLiveGetGhost::GetType() const
{
    return TYPE;
}

int StateRaceLiveGetGhost::NextGhostMode(int iMode, int iStep)
{
    // The mode wraps at both ends: 5 + 1 gives 1, and 1 - 1 gives 5. A stored mode outside the
    // range is also brought back into it by the next step.
    const int iNext = iMode + iStep;
    if (iNext > GHOST_MODES)
        return 1;
    if (iNext < 1)
        return GHOST_MODES;
    return iNext;
}

void StateRaceLiveGetGhost::NotifyActivation(Wm3::ModeState*)
{
    // This pointer also tells whether the delete question is open, so it has to start as null on
    // each visit.
    mpDeleteBox = nullptr;
    Wm3::GuiSystem* pkGui = RaceLiveMode::GetGui();
    const BxProfile* pkProfile = RaceLiveMode::GetProfile();
    const bool bTraining = m_pkMode->GetRaceType() == RaceData::Training;
    mpDialog = pkGui ? pkGui->OpenDialog(bTraining ? "race_ghost_training" : "race_ghost") : nullptr;
    if (!mpDialog || !pkProfile)
        return;
    mpDialog->SetPosition(1, 1, 0.0f);
    if (auto* pkShow = static_cast<Wm3::GuiCheckBox*>(mpDialog->GetElementByID("show", Wm3::GuiCheckBox::TYPE)))
        pkShow->SetChecked(pkProfile->GetGhostShow());
    if (bTraining)
    {
        std::u16string kName;
        Wm3::AsciiToUtf16(kName, pkProfile->GetGhostProfile());
        mpDialog->SetText("profile_name", kName);
        Wm3::String kStored;
        // Delete is greyed out when the profile has no training race for this track. Only the
        // return value counts; kStored merely receives the ride.
        if (Wm3::GuiElement* pkDelete = mpDialog->GetElementByID("delete"))
            pkDelete->SetGhosted(!pkProfile->GetTrainingRace(m_pkMode->GetTrackID(), kStored));
        return;
    }
    // On opening, the saved parameter is shown; only a change of mode starts with an empty field.
    ShowMode(pkProfile->GetGhostMode(), false);
}

void StateRaceLiveGetGhost::ShowMode(int iMode, bool bClearParameter)
{
    Wm3::GuiSystem* pkGui = RaceLiveMode::GetGui();
    const BxProfile* pkProfile = RaceLiveMode::GetProfile();
    if (!mpDialog || !pkGui || !pkProfile)
        return;
    // One key such as "mode3" serves two lookups, the mode's name in "getghost" and its help text
    // in "getghost_help".
    const Wm3::String kKey = Wm3::FormatNarrow("mode%d", iMode);
    std::u16string kText;
    pkGui->GetText(kKey, "getghost", kText);
    mpDialog->SetText("mode", kText);
    // Without this, a lookup that writes nothing would leave the mode's name standing as the help
    // text.
    kText.clear();
    pkGui->GetText(kKey, "getghost_help", kText);
    mpDialog->SetText("parameter_help", kText);
    if (auto* pkInput = static_cast<Wm3::GuiInput*>(mpDialog->GetElementByID("parameter", Wm3::GuiInput::TYPE)))
    {
        // Modes 1 and 2 take no parameter, so the field is greyed out for them.
        pkInput->SetGhosted(iMode < 3);
        std::u16string kParameter = bClearParameter ? std::u16string() : pkProfile->GetGhostParameter();
        // A time parameter is kept in whole milliseconds and shown as a time.
        if (iMode == 5 && !kParameter.empty())
        {
            Wm3::String kNarrow;
            Wm3::Utf16ToUtf8(kNarrow, kParameter.c_str());
            kParameter = RaceMode::FormatRaceTime(std::atoi(kNarrow), 3);
        }
        pkInput->SetText(kParameter);
    }
}

void StateRaceLiveGetGhost::SaveProfile()
{
    BX* pkApplication = BX::Get();
    if (pkApplication && pkApplication->mpProfileConfig)
        pkApplication->mpProfileConfig->Save();
}

void StateRaceLiveGetGhost::SendGhostRequest()
{
    const LiveRaceRequests::Race kRace = m_pkMode->GetServerRace();
    // A training race has no server to ask: its ghost is a stored ride.
    if (kRace.GhostMode == 0 || m_pkMode->GetRaceType() == RaceData::Training)
    {
        // With ghost mode 0 there is nothing to request either, so "send" simply returns to the
        // menu.
        m_pkMode->SetState(m_pkMode->GetGameState());
        return;
    }
    // Modes 3 to 5 need a parameter. If it is empty, nothing is sent and the dialog stays open for
    // input.
    if (kRace.GhostMode >= 3 && kRace.GhostParameter.empty())
        return;
    // Passing this state along ties the request to it, and its answer is handled in HandleEvent.
    // m_pkBox is the waiting box, which TakeGameAnswer and NotifyDeactivation are given later.
    if (!m_pkMode->SendRequest(LiveRaceRequests::Ghost(kRace), this, "message_getghost", m_pkBox))
        RaceLiveMode::ShowNetworkError();
}

void StateRaceLiveGetGhost::NextGhostProfile()
{
    const BX* pkApplication = BX::Get();
    BxProfile* pkProfile = RaceLiveMode::GetProfile();
    if (!pkApplication || !pkApplication->mpProfileConfig || !pkProfile)
        return;
    const BxProfileConfig& rkConfig = *pkApplication->mpProfileConfig;
    const int iQuantity = rkConfig.GetProfiles();
    if (iQuantity <= 0)
        return;
    const Wm3::String kCurrent = pkProfile->GetGhostProfile();
    // This stays 0 when the stored name matches no profile, so the first one is picked. With three
    // profiles, index 2 leads to (2 + 1) % 3 = 0, and a single profile leads back to itself.
    int iNext = 0;
    for (int i = 0; i < iQuantity; ++i)
    {
        if (rkConfig.GetProfile(i) && rkConfig.GetProfile(i)->GetId() == kCurrent)
            iNext = (i + 1) % iQuantity;
    }
    const Wm3::String kName = rkConfig.GetProfile(iNext)->GetId();
    pkProfile->SetGhostProfile(kName);
    std::u16string kWide;
    Wm3::AsciiToUtf16(kWide, kName);
    if (mpDialog)
        mpDialog->SetText("profile_name", kWide);
}

void StateRaceLiveGetGhost::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    const Wm3::String kId = pkElement ? pkElement->GetID() : Wm3::String();
    BxProfile* pkProfile = RaceLiveMode::GetProfile();
    Wm3::GuiSystem* pkGui = RaceLiveMode::GetGui();
    if (kId == "cancel")
    {
        // While the delete question is open, "cancel" answers only that question and keeps the
        // ghost dialog. A later "cancel" gets past this test only if mpDeleteBox is null again
        // after CloseDialog.
        if (mpDeleteBox)
        {
            RaceLiveMode::CloseDialog(mpDeleteBox);
            return;
        }
        // A request may still be running, so it is cancelled before the state that waits for its
        // answer is left.
        if (Wm3::ArkSystem::mpSystem && Wm3::ArkSystem::mpSystem->GetNetwork())
            Wm3::ArkSystem::mpSystem->GetNetwork()->Cancel();
        m_pkMode->SetState(m_pkMode->GetGameState());
    }
    else if (kId == "retry" || kId == "send")
    {
        SendGhostRequest();
    }
    else if (kId == "back")
    {
        m_pkMode->SetState(m_pkMode->GetGameState());
    }
    else if ((kId == "mode" || kId == "more" || kId == "less") && pkProfile)
    {
        // Both "mode" and "more" step forward; only "less" steps back.
        const int iMode = NextGhostMode(pkProfile->GetGhostMode(), kId == "less" ? -1 : 1);
        pkProfile->SetGhostMode(iMode);
        ShowMode(iMode, true);
    }
    else if (kId == "parameter" && pkProfile)
    {
        const std::u16string& rkTyped = static_cast<Wm3::GuiInput*>(pkElement)->GetText();
        // In mode 5 the typed time is converted to the stored form, the reverse of the formatting
        // in ShowMode. Other modes keep the text as typed.
        pkProfile->SetGhostParameter(pkProfile->GetGhostMode() == 5 ? LiveRaceRequests::GhostTimeParameter(rkTyped)
                                                                    : rkTyped);
    }
    else if (kId == "profile_name")
    {
        NextGhostProfile();
    }
    else if (kId == "show" && pkProfile)
    {
        pkProfile->SetGhostShow(static_cast<Wm3::GuiCheckBox*>(pkElement)->IsChecked());
        SaveProfile();
    }
    else if (kId == "delete" && pkProfile && pkGui)
    {
        // Deleting takes two actions with the same id: the first opens the question, and the
        // second, with the box open, removes the ride of this track and saves the profile.
        if (mpDeleteBox)
        {
            pkProfile->RemoveTrainingRace(m_pkMode->GetTrackID());
            SaveProfile();
            RaceLiveMode::CloseDialog(mpDeleteBox);
        }
        else if ((mpDeleteBox = pkGui->OpenDialog("race_ghost_delete", true)))
        {
            mpDeleteBox->SetPosition(1, 1, 0.0f);
        }
    }
    else
    {
        Wm3::ModeState::NotifyElementAction(pkElement);
    }
}

void StateRaceLiveGetGhost::HandleEvent(const Wm3::Event& rkEvent)
{
    // TakeGameAnswer reports whether it used the event. Whatever it turns down goes on to the base
    // class, so ordinary input still works while an answer is awaited.
    if (!m_pkMode->TakeGameAnswer(rkEvent, LiveRaceAnswers::ReadGhost, m_pkBox, m_pkMode->GetGameState()))
        Wm3::ModeState::HandleEvent(rkEvent);
}

void StateRaceLiveGetGhost::NotifyDeactivation()
{
    RaceLiveMode::CloseDialog(m_pkBox);
    RaceLiveMode::CloseDialog(mpDeleteBox);
    RaceLiveMode::CloseDialog(mpDialog);
}
