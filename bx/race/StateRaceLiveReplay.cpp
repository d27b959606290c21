/*
 * Plays the player's ride again beside the ghost's, under a dialog with restart, pause and game
 * buttons. Activation hands the two records to the base class, which does the replaying, and then
 * opens the dialog. The paused flag lives in the mode, and the label of the "pause" button is
 * changed along with it. When the replayed bike stops, the pause button is disabled until a
 * restart.
 */
#include "bx/race/StateRaceLiveReplay.h"

#include "bx/race/RaceBike.h"
#include "bx/race/RaceLiveMode.h"
#include "bx/race/RaceStoppedEvent.h"
#include "bx/race/StateRaceLiveGame.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/wm3/object/DynamicCast.h"

const Wm3::Rtti StateRaceLiveReplay::TYPE("StateRaceLiveReplay", &StateRaceReplay::TYPE);

StateRaceLiveReplay::StateRaceLiveReplay(RaceLiveMode* pkMode)
    : StateRaceReplay(pkMode), m_pkMode(pkMode), mpReplayDialog(nullptr)
{
}

const Wm3::Rtti& StateRaceLiveReplay::GetType() const
{
    return TYPE;
}

void StateRaceLiveReplay::NotifyActivation(Wm3::ModeState* pkPrevious)
{
    // The player's ride as it stands now, and the ride of the ghost that
    // raced beside it (none when no ghost raced).
    const RaceBike* pkPlayer = m_pkMode->GetPlayerBike();
    // Both bikes are read before the base class is activated, while they are still those of the
    // race.
    const RaceBike* pkGhost = m_pkMode->GetGhostBike();
    Wm3::Pointer<RaceData> spkRecord;
    if (pkPlayer && pkPlayer->GetOwnRecord())
    {
        // The replay gets its own copy instead of sharing the record of the live bike. Copy
        // returns a plain object, so spkCopy holds it until the cast has passed it on as race
        // data.
        const Wm3::Pointer<Wm3::Object> spkCopy = pkPlayer->GetOwnRecord()->Copy();
        spkRecord = Wm3::DynamicCast<RaceData>(static_cast<Wm3::Object*>(spkCopy));
    }
    else
        spkRecord = GetRecord();
    // Without a ride on the bike, the record from GetRecord is set again; a null second record
    // means no ghost.
    SetRecords(spkRecord, pkGhost ? pkGhost->GetSourceRecord() : nullptr);
    StateRaceReplay::NotifyActivation(pkPrevious);
    Wm3::GuiSystem* pkGui = RaceLiveMode::GetGui();
    mpReplayDialog = pkGui ? pkGui->OpenDialog("replay") : nullptr;
    if (mpReplayDialog)
        mpReplayDialog->SetPosition(0, 2, 0.0f);
    m_pkMode->GetAdStatistics().ClearData();
}

Wm3::GuiElement* StateRaceLiveReplay::FindButton(const char* acId) const
{
    return mpReplayDialog ? mpReplayDialog->GetElementByID(acId, Wm3::GuiButton::TYPE) : nullptr;
}

void StateRaceLiveReplay::Restart()
{
    m_pkMode->CloseHuds();
    StartReplay();
    // The button may have been disabled when the bike stopped, and the new run can be paused
    // again.
    if (Wm3::GuiElement* pkPause = FindButton("pause"))
        pkPause->Enable();
}

void StateRaceLiveReplay::ShowPauseText(const char* acKey)
{
    Wm3::GuiSystem* pkGui = RaceLiveMode::GetGui();
    std::u16string kText;
    // The label changes only when the dialog is open and the text is found; otherwise the old one
    // stays.
    if (mpReplayDialog && pkGui && pkGui->GetText(acKey, "replay", kText))
        mpReplayDialog->SetText("pause", kText);
}

void StateRaceLiveReplay::PauseReplay()
{
    m_pkMode->Pause();
    // The button names what the next press does, so it reads "play" while the replay stands.
    ShowPauseText("play");
}

void StateRaceLiveReplay::ResumeReplay()
{
    m_pkMode->Resume();
    ShowPauseText("pause");
}

void StateRaceLiveReplay::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    const Wm3::String kId = pkElement ? pkElement->GetID() : Wm3::String();
    if (kId == "restart")
    {
        Restart();
    }
    else if (kId == "pause")
    {
        if (m_pkMode->IsPaused())
            ResumeReplay();
        else
            PauseReplay();
    }
    else if (kId == "game")
    {
        // Leaving while paused would carry the mode's pause into the next state, so it is lifted
        // first.
        if (m_pkMode->IsPaused())
            ResumeReplay();
        m_pkMode->SetState(m_pkMode->GetGameState());
    }
    else
    {
        StateRaceReplay::NotifyElementAction(pkElement);
    }
}

void StateRaceLiveReplay::HandleEvent(const Wm3::Event& rkEvent)
{
    if (rkEvent.IsDerived(RaceStoppedEvent::TYPE))
    {
        // Only the replayed bike's stop changes the buttons; the ghost's stop does nothing. Either
        // way the event ends here and does not reach the base class.
        if (static_cast<const RaceStoppedEvent&>(rkEvent).GetBike() == GetBike())
        {
            if (Wm3::GuiElement* pkRestart = FindButton("restart"))
                pkRestart->SetFocus();
            if (Wm3::GuiElement* pkPause = FindButton("pause"))
                pkPause->Disable();
        }
        return;
    }
    if (rkEvent.IsDerived(Wm3::KeyEvent::TYPE))
    {
        const auto& rkKey = static_cast<const Wm3::KeyEvent&>(rkEvent);
        // Escape only pauses: pressed again it does not play on, which is left to the button. Keys
        // of a device other than 0 go to the base class.
        if (!rkKey.IsReleased() && rkKey.GetKeyCode() == Wm3::KEY_ESCAPE && rkKey.GetDevice() == 0)
        {
            PauseReplay();
            return;
        }
    }
    StateRaceReplay::HandleEvent(rkEvent);
}

void StateRaceLiveReplay::NotifyDeactivation()
{
    StateRaceReplay::NotifyDeactivation();
    RaceLiveMode::CloseDialog(mpReplayDialog);
    m_pkMode->AddAdStatistics(true);
}
