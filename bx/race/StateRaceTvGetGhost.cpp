/*
 * Fetches up to two recorded rides in one request and starts the TV replay with them. AddRank must
 * be called for each wanted rank before activation, because activation sends the request as it
 * stands. The session event then brings the answer, and the job ends in either StartReplay or
 * NextJob.
 */
#include "bx/race/StateRaceTvGetGhost.h"

#include "base/log/Log.h"
#include "bx/race/RaceDataText.h"
#include "bx/race/RaceTvMode.h"
#include "platform/arbor/event/SessionEvent.h"
#include "platform/arbor/network/Session.h"

#include <cstdio>

const Wm3::Rtti StateRaceTvGetGhost::TYPE("StateRaceTvGetGhost", &StateRaceTvMode::TYPE);

StateRaceTvGetGhost::StateRaceTvGetGhost(RaceTvMode* pkMode, int iRank, int iTournamentId)
    : StateRaceTvMode(pkMode), mpRequest(new Wm3::ClientRequest), mTournamentId(iTournamentId)
{
    char acName[NAME_LENGTH + 1];
    // Track 7, tournament -1 and rank 3 give "track7_tournament-1_rank3_"; snprintf cuts a longer
    // name at NAME_LENGTH characters.
    std::snprintf(acName, sizeof acName, "track%i_tournament%i_rank%i_", pkMode->GetTrackID(), iTournamentId, iRank);
    mName = acName;
}

const Wm3::Rtti& StateRaceTvGetGhost::GetType() const
{
    return TYPE;
}

void StateRaceTvGetGhost::AddRank(const char* acRank)
{
    // Each call adds a command of its own, and the order of the calls decides which ride becomes
    // the first and which the second.
    mpRequest->AddCommand("getghost");
    if (mTournamentId < 0)
    {
        mpRequest->AddParameter("weather", 1);
        mpRequest->AddParameter("track", GetTvMode().GetTrackID());
    }
    else
    {
        mpRequest->AddParameter("tournamentid", mTournamentId);
    }
    mpRequest->AddParameter("mode", 3);
    mpRequest->AddParameter("parameter", acRank);
}

void StateRaceTvGetGhost::NotifyActivation(Wm3::ModeState*)
{
    RaceTvMode& rkMode = GetTvMode();
    rkMode.RemoveBikes();
    Wm3::Session& rkSession = rkMode.GetSession();
    rkSession.RemoveSessionParameter("paidtrack");
    const RaceTvMode::Login& rkLogin = rkMode.GetLogin();
    rkSession.Connect(rkLogin.m_iEdition, "de", rkLogin.m_kNick, rkLogin.m_kPasswordHash.c_str(), "",
                      rkLogin.m_kClientHash.c_str());
    if (!rkSession.Send(mpRequest, &rkMode, this))
    {
        Wm3::LogError("getghost failed");
        // No answer follows a failed send, so the batch is moved on from here.
        rkMode.NextJob();
    }
}

void StateRaceTvGetGhost::HandleEvent(const Wm3::Event& rkEvent)
{
    if (!rkEvent.IsDerived(Wm3::SessionEvent::TYPE))
        return;
    RaceTvMode& rkMode = GetTvMode();
    const auto& rkAnswer = static_cast<const Wm3::SessionEvent&>(rkEvent);
    if (rkAnswer.GetErrorCode() != 0)
    {
        Wm3::LogError("getghost failed");
        rkMode.NextJob();
        return;
    }
    // The rides of the first and second "getghost", in the request's order;
    // a command answered with fewer than two columns has no ride.
    Wm3::Pointer<RaceData> aspkRides[2];
    int iFound = 0;
    for (int i = 0; i < mpRequest->GetCommandQuantity() && iFound < 2; ++i)
    {
        const Wm3::ClientCommand& rkCommand = *mpRequest->GetCommand(i);
        if (rkCommand.GetName() != "getghost")
            continue;
        // The ride text is in the second column, index 1, hence the need for two columns.
        if (rkCommand.GetResponseColumnQuantity() >= 2)
        {
            aspkRides[iFound] = DecodeRaceData(rkCommand.GetResponseColumn(1));
            if (!aspkRides[iFound])
                Wm3::LogError("could not create car, got invalid ghost data");
        }
        // Counts commands, not decoded rides: if the first has no ride and the second has one, the
        // second stays at index 1 and is not moved up to the first place.
        ++iFound;
    }
    // Only the first ride is required; the second may be null, and the replay then runs without a
    // ghost.
    if (!aspkRides[0])
    {
        Wm3::LogError("getghost: no ride at rank %s", mName.c_str());
        rkMode.NextJob();
        return;
    }
    rkMode.StartReplay(mName, aspkRides[0], aspkRides[1]);
}
