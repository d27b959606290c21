/*
 * Keeps the scene of a lost race running behind its dialog until the race clock passes the time
 * taken at activation, then closes the HUDs and pauses the mode. Update does this freeze while the
 * state is current, and NotifyDeactivation does it if the state is left before that. The dialog's
 * buttons close the HUDs themselves before they change state or restart.
 */
#include "bx/race/StateRaceLiveDisqualified.h"

#include "bx/race/RaceLiveMode.h"
#include "bx/race/StateRaceLiveGame.h"
#include "bx/race/StateRaceLiveReplay.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiSystem.h"

const Wm3::Rtti StateRaceLiveDisqualified::TYPE("StateRaceLiveDisqualified", &Wm3::ModeState::TYPE);

StateRaceLiveDisqualified::StateRaceLiveDisqualified(RaceLiveMode* pkMode)
    : Wm3::ModeState(pkMode), m_pkMode(pkMode), mpDialog(nullptr), mDisqualifyTime(0.0)
{
}

const Wm3::Rtti& StateRaceLiveDisqualified::GetType() const
{
    return TYPE;
}

void StateRaceLiveDisqualified::NotifyActivation(Wm3::ModeState*)
{
    mDisqualifyTime = m_pkMode->GetRaceTime() + 0.0;
    Wm3::GuiSystem* pkGui = RaceLiveMode::GetGui();
    mpDialog = pkGui ? pkGui->OpenDialog("race_disqualified") : nullptr;
    if (mpDialog)
        mpDialog->SetPosition(1, 0, 0.15f);
}

void StateRaceLiveDisqualified::Freeze()
{
    m_pkMode->CloseHuds();
    m_pkMode->Pause();
}

void StateRaceLiveDisqualified::Update(double)
{
    // The comparison is strict, so at least one step of the race clock follows activation before
    // the freeze. The IsPaused test keeps Freeze from running again each frame.
    if (!m_pkMode->IsPaused() && m_pkMode->GetRaceTime() > mDisqualifyTime)
        Freeze();
}

void StateRaceLiveDisqualified::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    const Wm3::String kId = pkElement ? pkElement->GetID() : Wm3::String();
    if (kId == "replay")
    {
        m_pkMode->CloseHuds();
        m_pkMode->SetState(m_pkMode->GetReplayState());
    }
    else if (kId == "restart")
    {
        m_pkMode->CloseHuds();
        m_pkMode->Restart();
    }
    else if (kId == "game")
    {
        m_pkMode->CloseHuds();
        m_pkMode->SetState(m_pkMode->GetGameState());
    }
    else
    {
        Wm3::ModeState::NotifyElementAction(pkElement);
    }
}

void StateRaceLiveDisqualified::NotifyDeactivation()
{
    RaceLiveMode::CloseDialog(mpDialog);
    if (!m_pkMode->IsPaused())
        Freeze();
}
