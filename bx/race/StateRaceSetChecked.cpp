/*
 * Sends one "setcheckedgame" request on activation and waits for its session event. A failed send,
 * a failed answer and a good answer all lead to NextJob, so one bad report cannot hold up the
 * queue.
 */
#include "bx/race/StateRaceSetChecked.h"

#include "base/log/Log.h"
#include "bx/race/RaceValidationMode.h"
#include "platform/arbor/event/SessionEvent.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Session.h"

const Wm3::Rtti StateRaceSetChecked::TYPE("StateRaceSetChecked", &StateRaceValidationMode::TYPE);

StateRaceSetChecked::StateRaceSetChecked(RaceValidationMode* pkMode, std::u16string kNick, int iLevel,
                                         std::u16string kComment)
    : StateRaceValidationMode(pkMode), mNick(std::move(kNick)), mLevel(iLevel), mComment(std::move(kComment))
{
}

const Wm3::Rtti& StateRaceSetChecked::GetType() const
{
    return TYPE;
}

void StateRaceSetChecked::NotifyActivation(Wm3::ModeState*)
{
    RaceValidationMode& rkMode = GetValidationMode();
    mpRequest = new Wm3::ClientRequest;
    mpRequest->AddCommand("setcheckedgame");
    // A negative tournament id means the ride belongs to a plain track, so the track id is sent in
    // its place.
    if (rkMode.GetTournamentId() < 0)
        mpRequest->AddParameter("track", rkMode.GetTrackID());
    else
        mpRequest->AddParameter("tournamentid", rkMode.GetTournamentId());
    mpRequest->AddParameter("nick", mNick);
    mpRequest->AddParameter("level", mLevel);
    mpRequest->AddParameter("comment", mComment);
    if (!rkMode.GetSession().Send(mpRequest, &rkMode, this))
    {
        Wm3::LogError("setcheckedgame failed");
        // Without a sent request no answer will move the mode on, so it is done here.
        rkMode.NextJob();
    }
}

void StateRaceSetChecked::HandleEvent(const Wm3::Event& rkEvent)
{
    if (!rkEvent.IsDerived(Wm3::SessionEvent::TYPE))
        return;
    const auto& rkAnswer = static_cast<const Wm3::SessionEvent&>(rkEvent);
    // The session's error code and the request's own error are separate; either one is logged, and
    // nothing is sent again.
    if (rkAnswer.GetErrorCode() != 0 || rkAnswer.GetRequest()->GetError() != Wm3::ClientRequest::ERROR_NONE)
        Wm3::LogError("setcheckedgame failed");
    GetValidationMode().NextJob();
}
