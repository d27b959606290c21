/*
 * Requests a new online game as soon as the state is entered and moves to the starting state when
 * the answer has been taken. The waiting box opened with the request is shared through m_pkBox by
 * sending, answer handling and deactivation, which closes it.
 */
#include "bx/race/StateRaceLiveNewGame.h"

#include "bx/app/BX.h"
#include "bx/race/LiveRaceAnswers.h"
#include "bx/race/LiveRaceRequests.h"
#include "bx/race/RaceLiveMode.h"
#include "bx/race/StateRaceLiveGame.h"
#include "bx/race/StateRaceLiveStarting.h"
#include "platform/arbor/gui/GuiElement.h"
#include "platform/arbor/network/ClientRequest.h"

const Wm3::Rtti StateRaceLiveNewGame::TYPE("StateRaceLiveNewGame", &Wm3::ModeState::TYPE);

StateRaceLiveNewGame::StateRaceLiveNewGame(RaceLiveMode* pkMode) : Wm3::ModeState(pkMode), m_pkMode(pkMode), m_pkBox(nullptr)
{
}

const Wm3::Rtti& StateRaceLiveNewGame::GetType() const
{
    return TYPE;
}

void StateRaceLiveNewGame::NotifyActivation(Wm3::ModeState*)
{
    m_pkMode->RemoveBikes();
    // A request that cannot be sent shows the network error and leaves this state current, so
    // "retry" and "cancel" still apply.
    if (!m_pkMode->SendRequest(LiveRaceRequests::NewGame(m_pkMode->GetServerRace()), this, "message_newgame", m_pkBox))
        RaceLiveMode::ShowNetworkError();
}

void StateRaceLiveNewGame::HandleEvent(const Wm3::Event& rkEvent)
{
    if (!m_pkMode->TakeGameAnswer(rkEvent, LiveRaceAnswers::ReadNewGame, m_pkBox, m_pkMode->GetStartingState()))
        Wm3::ModeState::HandleEvent(rkEvent);
}

void StateRaceLiveNewGame::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    const Wm3::String kId = pkElement ? pkElement->GetID() : Wm3::String();
    if (kId == "cancel")
        m_pkMode->LeaveToMenu();
    else if (kId == "retry")
        m_pkMode->SetState(this);
    else
        Wm3::ModeState::NotifyElementAction(pkElement);
}

void StateRaceLiveNewGame::NotifyDeactivation()
{
    RaceLiveMode::CloseDialog(m_pkBox);
}
