/*
 * Drives the endless checking loop. StartRace enters the request state, which adds rides with
 * AddJob; NextJob then enters them one at a time and returns to the request when none is left.
 * Judge enters its verdict state directly, ahead of the waiting jobs. A job that is replaced moves
 * to m_kRetiredJobs and lives until the next Update.
 */
#include "bx/race/RaceValidationMode.h"

#include "base/log/Log.h"
#include "bx/race/StateRaceGetGames.h"
#include "bx/race/StateRaceSetChecked.h"
#include "platform/arbor/network/Session.h"

namespace {

// Server text in a log line: control characters and the log's field
// separator cannot forge a line or a field.
std::u16string Loggable(const std::u16string& rkText)
{
    std::u16string kText = rkText;
    for (char16_t& rc : kText)
    {
        if (rc < u' ' || rc == u'|' || rc == 0x7f)
            rc = u'?';
    }
    return kText;
}

}  // namespace

RaceValidationMode::RaceValidationMode(Wm3::Session& rkSession, int iTournamentId)
    : m_rkSession(rkSession), mTournamentId(iTournamentId), mpStateGetGames(std::make_unique<StateRaceGetGames>(this))
{
}

RaceValidationMode::~RaceValidationMode()
{
    // Leaves the current state before the members that own the states are destroyed.
    SetState(nullptr);
}

int RaceValidationMode::GetValidationRaceType() const
{
    return mTournamentId < 0 ? RaceData::Qualifying : RaceData::Tournament;
}

void RaceValidationMode::StartRace(const Login& rkLogin)
{
    // The session is connected first, because entering the request state sends through it unless a
    // back-off is still running.
    m_rkSession.Connect(rkLogin.m_iEdition, rkLogin.m_kLanguage.c_str(), rkLogin.m_kNick,
                        rkLogin.m_kPasswordHash.c_str(), "", rkLogin.m_kClientHash.c_str());
    SetState(mpStateGetGames.get());
}

void RaceValidationMode::StartRace()
{
    StartRace(m_kLogin);
}

void RaceValidationMode::Update(double dFrameTime)
{
    // Emptied before any state runs in this frame: a job may have been replaced from within its
    // own call, which has returned by now.
    m_kRetiredJobs.clear();
    if (GetState() == mpStateGetGames.get())
    {
        mpStateGetGames->Wait(dFrameTime);
        RaceMode::Update(0.0);
    }
    else
    {
        RaceMode::Update(FRAME_TIME);
    }
}

void RaceValidationMode::NextJob()
{
    if (mJobs.empty())
    {
        // NextJob may be called by the current job itself, so that job is set aside here, not
        // destroyed, and m_pkCurrentJob is left null.
        RetireCurrentJob();
        SetState(mpStateGetGames.get());
        return;
    }
    std::unique_ptr<StateRaceValidationMode> pkJob = std::move(mJobs.front());
    mJobs.pop_front();
    EnterJob(std::move(pkJob));
}

void RaceValidationMode::Judge(const std::u16string& rkComment, int iLevel, const std::u16string& rkNick)
{
    // The verdict does not pass through mJobs, so rides still waiting there run after it.
    EnterJob(std::make_unique<StateRaceSetChecked>(this, rkNick, iLevel, rkComment));
    if (iLevel < 0)
        Wm3::LogError(u"REMOVING FROM RANKING: %s, %i, comment %s", Loggable(rkNick).c_str(), iLevel,
                      rkComment.c_str());
}

void RaceValidationMode::AddJob(std::unique_ptr<StateRaceValidationMode> pkJob)
{
    mJobs.push_back(std::move(pkJob));
}

void RaceValidationMode::RetireCurrentJob()
{
    if (m_pkCurrentJob)
        m_kRetiredJobs.push_back(std::move(m_pkCurrentJob));
}

void RaceValidationMode::EnterJob(std::unique_ptr<StateRaceValidationMode> pkJob)
{
    // The old job has to be set aside first: assigning over m_pkCurrentJob would destroy it while
    // it is still the mode's current state.
    RetireCurrentJob();
    m_pkCurrentJob = std::move(pkJob);
    SetState(m_pkCurrentJob.get());
}
