/*
 * Runs the live race frame by frame and decides how it ends. Update writes the HUD, checks the
 * online deadline, moves the map sliders and polls the keys. Events rank checkpoints, end the ride
 * or pause it. The deadline is taken from the starting state and read in turn by the pause, so all
 * three count against the same moment.
 */
#include "bx/race/StateRaceLiveRacing.h"

#include "base/core/FloatToInt.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceCheckpointEvent.h"
#include "bx/race/RaceLiveMode.h"
#include "bx/race/RaceStoppedEvent.h"
#include "bx/race/StateRaceLiveDisqualified.h"
#include "bx/race/StateRaceLiveFinished.h"
#include "bx/race/StateRaceLivePaused.h"
#include "bx/race/StateRaceLiveSendGame.h"
#include "bx/race/StateRaceLiveStarting.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiSystem.h"

const Wm3::Rtti StateRaceLiveRacing::TYPE("StateRaceLiveRacing", &StateRaceRacing::TYPE);

StateRaceLiveRacing::StateRaceLiveRacing(RaceLiveMode* pkMode)
    : StateRaceRacing(pkMode), m_pkMode(pkMode), mOnlineDeadline(0)
{
}

const Wm3::Rtti& StateRaceLiveRacing::GetType() const
{
    return TYPE;
}

void StateRaceLiveRacing::NotifyActivation(Wm3::ModeState* pkPrevious)
{
    // Runs on a return from the pause too, so the checkpoint comparison starts empty again, while
    // the deadline below is kept.
    Reset();
    if (pkPrevious && pkPrevious->IsDerived(StateRaceLiveStarting::TYPE))
        mOnlineDeadline = static_cast<StateRaceLiveStarting*>(pkPrevious)->GetOnlineDeadline();
}

void StateRaceLiveRacing::Update(double dFrameTime)
{
    UpdateHud(dFrameTime);
    if (Wm3::GuiDialog* pkOnline = m_pkMode->GetOnlineTimeHud())
    {
        const int iLeft = mOnlineDeadline - FloatToInt(RaceLiveMode::GetAppTime());
        // Out of time means below zero: at 0 seconds left the race goes on, at -1 it is
        // disqualified. The return then skips the sliders and the key polling, since the state has
        // already been changed.
        if (StateRaceLiveStarting::ShowOnlineTime(pkOnline, iLeft, false))
        {
            StateRaceLiveStarting::DisqualifyTimeOut(*m_pkMode);
            return;
        }
    }
    // The "player" slider follows the bike the camera is on, at its length along the track curve
    // as a whole number.
    if (const RaceBike* pkCamera = m_pkMode->GetCameraBike())
        m_pkMode->SetMapSlider("player", static_cast<float>(FloatToInt(pkCamera->GetCurveLength())));
    if (const RaceBike* pkGhost = m_pkMode->GetGhostBike())
        m_pkMode->SetMapSlider("ghost", static_cast<float>(FloatToInt(pkGhost->GetCurveLength())));
    m_pkMode->PollInput();
}

void StateRaceLiveRacing::HandleEvent(const Wm3::Event& rkEvent)
{
    Wm3::ModeState::HandleEvent(rkEvent);
    if (rkEvent.IsDerived(RaceCheckpointEvent::TYPE))
    {
        const auto& rkCheckpoint = static_cast<const RaceCheckpointEvent&>(rkEvent);
        RankCheckpoint(rkCheckpoint.GetCheckpoint(), m_pkMode->GetPlayerBike(), m_pkMode->GetGhostBike());
        return;
    }
    if (rkEvent.IsDerived(RaceStoppedEvent::TYPE))
    {
        const auto& rkStopped = static_cast<const RaceStoppedEvent&>(rkEvent);
        // Only the player's own bike ends the race. A stop of the ghost, or one without race data,
        // is dropped here.
        if (!rkStopped.GetBike() || rkStopped.GetBike() != m_pkMode->GetPlayerBike() || !rkStopped.GetRaceData())
            return;
        const RaceData& rkRecord = *rkStopped.GetRaceData();
        // Booked before the state is chosen, so a ride that was not finished is booked as well.
        // Only a finished ride outside training goes on to be sent; a finished training ride goes
        // straight to the results.
        m_pkMode->BookRace(rkRecord);
        if (rkRecord.m_iState != RaceData::Finished)
            m_pkMode->SetState(m_pkMode->GetDisqualifiedState());
        else if (m_pkMode->GetRaceType() != RaceData::Training)
            m_pkMode->SetState(m_pkMode->GetSendGameState());
        else
            m_pkMode->SetState(m_pkMode->GetFinishedState());
        return;
    }
    if (rkEvent.IsDerived(Wm3::KeyEvent::TYPE))
    {
        const auto& rkKey = static_cast<const Wm3::KeyEvent&>(rkEvent);
        if (!rkKey.IsReleased() && rkKey.GetKeyCode() == Wm3::KEY_ESCAPE)
        {
            // The pause state does not stop the mode itself, so it has to be paused here before
            // the change.
            m_pkMode->Pause();
            m_pkMode->SetState(m_pkMode->GetPausedState());
        }
        return;
    }
    Wm3::ModeState::HandleEvent(rkEvent);
}

void StateRaceLiveRacing::NotifyDeactivation()
{
    // The popup and the track-position HUD belong to the running race and are closed on every way
    // out, the pause included; Reset opens the HUD again when it is wanted.
    if (Wm3::GuiSystem* pkGui = RaceLiveMode::GetGui())
        Ranking().ClosePopup(pkGui);
    Wm3::GuiDialog* pkTrackPos = GetTrackPosHud();
    RaceLiveMode::CloseDialog(pkTrackPos);
    m_pkMode->AddAdStatistics(false);
}
