/*
 * Sends a ride to the server and waits for the answer behind a message box. Activation captures
 * the ride and sends the request, and HandleEvent stores the messages and ranking from the answer.
 * A sufficient answer leads to the results; otherwise an error is shown and the state stays, so
 * that "retry" or "cancel" can decide.
 */
#include "bx/race/StateRaceLiveSendGame.h"

#include "base/log/Log.h"
#include "bx/app/BX.h"
#include "bx/race/LiveRaceAnswers.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceLiveMode.h"
#include "bx/race/StateRaceLiveFinished.h"
#include "bx/race/StateRaceLiveGame.h"
#include "platform/arbor/gui/GuiElement.h"
#include "platform/arbor/network/ClientRequest.h"

const Wm3::Rtti StateRaceLiveSendGame::TYPE("StateRaceLiveSendGame", &Wm3::ModeState::TYPE);

StateRaceLiveSendGame::StateRaceLiveSendGame(RaceLiveMode* pkMode)
    : Wm3::ModeState(pkMode), m_pkMode(pkMode), m_pkBox(nullptr), m_bHasRide(false)
{
}

const Wm3::Rtti& StateRaceLiveSendGame::GetType() const
{
    return TYPE;
}

void StateRaceLiveSendGame::NotifyActivation(Wm3::ModeState* pkPrevious)
{
    // A retry enters this state from itself and must keep m_kRide and m_bHasRide as first
    // captured.
    if (pkPrevious != this)
    {
        const RaceBike* pkPlayer = m_pkMode->GetPlayerBike();
        m_bHasRide = pkPlayer && LiveRaceRequests::CaptureRide(m_pkMode->GetCredit(), pkPlayer->GetOwnRecord(), m_kRide);
    }
    const BX* pkApplication = BX::Get();
    // Without a captured ride nothing is sent, and the same error appears as when the sending
    // fails.
    if (!m_bHasRide ||
        !m_pkMode->SendRequest(LiveRaceRequests::SendGame(m_pkMode->GetServerRace(), m_kRide,
                                                          pkApplication && pkApplication->mDeveloper),
                               this, "message_sendgame", m_pkBox))
        RaceLiveMode::ShowNetworkError();
}

void StateRaceLiveSendGame::HandleEvent(const Wm3::Event& rkEvent)
{
    bool bAnswer = false;
    const Wm3::ClientRequest* pkRequest = RaceLiveMode::GetSuccessfulRequest(rkEvent, bAnswer);
    if (!bAnswer)
        Wm3::ModeState::HandleEvent(rkEvent);
    if (!pkRequest)
        return;
    LiveRaceAnswers::Answer kAnswer =
        LiveRaceAnswers::ReadSendGame(*pkRequest);
    // Lists the answer lacks keep their earlier contents. Those it has are moved out, so they are
    // no longer in kAnswer when the mode takes it below.
    if (kAnswer.HasMessages)
        mMessages = std::move(kAnswer.Messages);
    if (kAnswer.HasRanking)
    {
        mRanks = std::move(kAnswer.Ranks);
        mNames = std::move(kAnswer.Names);
        mTimes = std::move(kAnswer.Times);
    }
    // The mode takes the answer even when too little was found in it for the results.
    m_pkMode->TakeAnswer(kAnswer);
    if (kAnswer.Found >= LiveRaceAnswers::SEND_GAME_NEEDED)
    {
        Wm3::LogInfo("ride sent: %d ms, %d ranking entries", m_kRide.Time, static_cast<int>(mRanks.size()));
        m_pkMode->SetState(m_pkMode->GetFinishedState());
    }
    else
    {
        RaceLiveMode::ShowNetworkError();
    }
}

void StateRaceLiveSendGame::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    const Wm3::String kId = pkElement ? pkElement->GetID() : Wm3::String();
    if (kId == "cancel")
        m_pkMode->SetState(m_pkMode->GetGameState());
    else if (kId == "retry")
        m_pkMode->SetState(this);
    else
        Wm3::ModeState::NotifyElementAction(pkElement);
}

void StateRaceLiveSendGame::NotifyDeactivation()
{
    RaceLiveMode::CloseDialog(m_pkBox);
}
