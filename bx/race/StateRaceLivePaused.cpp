/*
 * Shows the pause dialog over a race whose bikes and HUDs stay in place. Activation copies the
 * deadline from the racing state and opens the dialog, and Update keeps the HUDs filled. Escape
 * and the dialog's buttons then decide which state follows. The way back to the race goes through
 * ResumeRace, and deactivation closes the dialog.
 */
#include "bx/race/StateRaceLivePaused.h"

#include "base/core/FloatToInt.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceHud.h"
#include "bx/race/RaceLiveMode.h"
#include "bx/race/StateRaceLiveGame.h"
#include "bx/race/StateRaceLiveRacing.h"
#include "bx/race/StateRaceLiveReplay.h"
#include "bx/race/StateRaceLiveStarting.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiSystem.h"

const Wm3::Rtti StateRaceLivePaused::TYPE("StateRaceLivePaused", &Wm3::ModeState::TYPE);

StateRaceLivePaused::StateRaceLivePaused(RaceLiveMode* pkMode)
    : Wm3::ModeState(pkMode), m_pkMode(pkMode), m_pkDialog(nullptr), mOnlineDeadline(0)
{
}

const Wm3::Rtti& StateRaceLivePaused::GetType() const
{
    return TYPE;
}

void StateRaceLivePaused::NotifyActivation(Wm3::ModeState* pkPrevious)
{
    // Only the racing state hands over a deadline; coming from any other state, the value held
    // before stays.
    if (pkPrevious && pkPrevious->IsDerived(StateRaceLiveRacing::TYPE))
        mOnlineDeadline = static_cast<StateRaceLiveRacing*>(pkPrevious)->GetOnlineDeadline();
    Wm3::GuiSystem* pkGui = RaceLiveMode::GetGui();
    if (!pkGui)
        return;
    pkGui->SetTranslation("race_paused_hint_music", "hint_music");
    if ((m_pkDialog = pkGui->OpenDialog("race_paused")))
    {
        m_pkDialog->SetPosition(1, 1, 0.0f);
        RaceLiveMode::ShowSongName(m_pkDialog);
    }
}

void StateRaceLivePaused::Update(double)
{
    const RaceBike* pkPlayer = m_pkMode->GetPlayerBike();
    if (Wm3::GuiDialog* pkHud = m_pkMode->GetPlayerHud(); pkHud && pkPlayer)
    {
        RaceHud::WriteTimeAndSpeed(pkHud, pkPlayer->GetRideTime(), pkPlayer);
        pkHud->SetText("name", pkPlayer->GetPlayerName());
    }
    // The result is ignored, so running out of time in the pause only changes the text. The racing
    // state compares the same deadline in its own Update and disqualifies there. With 0 seconds
    // left, the pause already shows the time-out, while racing still goes on.
    if (Wm3::GuiDialog* pkOnline = m_pkMode->GetOnlineTimeHud())
        StateRaceLiveStarting::ShowOnlineTime(pkOnline, mOnlineDeadline - FloatToInt(RaceLiveMode::GetAppTime()),
                                              true);
}

void StateRaceLivePaused::ResumeRace()
{
    // Lifts the pause that the racing state set on Escape; without it the race would be entered
    // with the mode still paused.
    m_pkMode->Resume();
    m_pkMode->SetState(m_pkMode->GetRacingState());
}

void StateRaceLivePaused::HandleEvent(const Wm3::Event& rkEvent)
{
    if (rkEvent.IsDerived(Wm3::KeyEvent::TYPE))
    {
        const auto& rkKey = static_cast<const Wm3::KeyEvent&>(rkEvent);
        if (!rkKey.IsReleased() && rkKey.GetKeyCode() == Wm3::KEY_ESCAPE)
        {
            ResumeRace();
            return;
        }
    }
    Wm3::ModeState::HandleEvent(rkEvent);
}

void StateRaceLivePaused::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    const Wm3::String kId = pkElement ? pkElement->GetID() : Wm3::String();
    const RaceBike* pkPlayer = m_pkMode->GetPlayerBike();
    // Booked before the branches below close the HUDs and change state, because the record belongs
    // to the player's bike and a new start removes the bikes. "resume" books nothing, as that ride
    // is still going on.
    if ((kId == "restart" || kId == "replay" || kId == "game") && pkPlayer && pkPlayer->GetOwnRecord())
        m_pkMode->BookRace(*pkPlayer->GetOwnRecord());
    if (kId == "resume")
    {
        ResumeRace();
    }
    else if (kId == "restart")
    {
        m_pkMode->CloseHuds();
        m_pkMode->Restart();
    }
    else if (kId == "replay")
    {
        m_pkMode->CloseHuds();
        m_pkMode->SetState(m_pkMode->GetReplayState());
    }
    else if (kId == "game")
    {
        m_pkMode->CloseHuds();
        m_pkMode->SetState(m_pkMode->GetGameState());
    }
    else if (kId == "song_next" || kId == "song_prev")
    {
        // Only the shown name is refreshed here. The id matched, so pkElement cannot be null.
        RaceLiveMode::ShowSongName(pkElement->GetDialog());
    }
    else
    {
        Wm3::ModeState::NotifyElementAction(pkElement);
    }
}

void StateRaceLivePaused::NotifyDeactivation()
{
    RaceLiveMode::CloseDialog(m_pkDialog);
}
