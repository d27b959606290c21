/*
 * Plays batches of ride pairs as a queue of jobs. RunBatch fills mJobs, and NextJob moves the
 * front job to m_kRunJobs and makes it the current state, or shows the menu when the queue is
 * empty. StartReplay hands a job's two records to the one replay state that all jobs share. Update
 * first frees the jobs that are done, then decides how much race time the frame gets.
 */
#include "bx/race/RaceTvMode.h"

#include "base/log/Log.h"
#include "bx/race/RaceData.h"
#include "bx/race/StateRaceLoading.h"
#include "bx/race/StateRaceTvGetGhost.h"
#include "bx/race/StateRaceTvMenu.h"
#include "bx/race/StateRaceTvReplay.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/wm3/renderer/AccumulationBuffer.h"

#include <algorithm>
#include <string>

namespace {

// The batch's jobs: the ride at each rank and the one beside it.
constexpr int kRanks = 3;
// Indexed by rank - 1, so rank 3 reads the last entry and is paired with rank 2.
constexpr int kSecondRank[kRanks] = {2, 1, 2};

}  // namespace

RaceTvMode::RaceTvMode(Wm3::Session& rkSession, int iTournamentId)
    : m_rkSession(rkSession), mpStateReplay(std::make_unique<StateRaceTvReplay>(this)),
      mpStateMenu(std::make_unique<StateRaceTvMenu>(this)), mRecording(false),
      mpAccumulationBuffer(std::make_unique<Wm3::AccumulationBuffer>()), m_iFrame(0),
      mFramesPerSecond(StateRaceTvGetGhost::FRAMES_PER_SECOND), mSubFrames(StateRaceTvGetGhost::SUB_FRAMES),
      mTournamentId(iTournamentId)
{
}

RaceTvMode::~RaceTvMode()
{
    // The states belong to members that are destroyed before the base class, so the current one is
    // left while it still exists.
    SetState(nullptr);
    RemoveBikes();
}

double RaceTvMode::GetReplayStep() const
{
    // With 25 frames of 8 sub-frames this is 1 / 200 = 0.005 s.
    return 1.0 / static_cast<double>(mFramesPerSecond * mSubFrames);
}

void RaceTvMode::Update(double dFrameTime)
{
    RetireJobs();
    if (GetState() == static_cast<Wm3::ModeState*>(GetLoadingState()))
    {
        RaceMode::Update(dFrameTime);
        return;
    }
    // Raised before the update, so the first frame of a replay runs with number 1 after
    // StartReplay has set 0.
    if (mRecording)
        ++m_iFrame;
    RaceMode::Update(mRecording ? GetReplayStep() : 0.0);
}

void RaceTvMode::StartRace()
{
    SetState(mpStateMenu.get());
}

void RaceTvMode::RunBatch()
{
    for (int iRank = 1; iRank <= kRanks; ++iRank)
    {
        auto pkJob = std::make_unique<StateRaceTvGetGhost>(this, iRank, mTournamentId);
        pkJob->AddRank(std::to_string(iRank).c_str());
        pkJob->AddRank(std::to_string(kSecondRank[iRank - 1]).c_str());
        mJobs.push_back(std::move(pkJob));
    }
    // A batch asked for while jobs run joins the queue.
    if (GetState() == mpStateMenu.get())
        NextJob();
}

void RaceTvMode::NextJob()
{
    if (mJobs.empty())
    {
        SetState(mpStateMenu.get());
        return;
    }
    // The job gets its new owner before it becomes current, since SetState takes only a raw
    // pointer. The job being left stays in the same list, so a job may call this itself.
    m_kRunJobs.push_back(std::move(mJobs.front()));
    mJobs.pop_front();
    SetState(m_kRunJobs.back().get());
}

void RaceTvMode::StartReplay(const std::string& rkFrameName, RaceData* pkFirst, RaceData* pkSecond)
{
    m_kFrameName = rkFrameName;
    mFramesPerSecond = StateRaceTvGetGhost::FRAMES_PER_SECOND;
    mSubFrames = StateRaceTvGetGhost::SUB_FRAMES;
    m_iFrame = 0;
    mRecording = true;
    const Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem;
    // Without an ArkSystem the buffer is set up with a size of 0 x 0.
    mpAccumulationBuffer->Init(pkSystem ? pkSystem->GetScreenWidth() : 0, pkSystem ? pkSystem->GetScreenHeight() : 0);
    Wm3::LogInfo("tv replay %s: %s", rkFrameName.c_str(), pkSecond ? "two rides" : "one ride");
    // The records go in before the state is entered; the frame counter, step and recording flag
    // are already set for its first update.
    mpStateReplay->SetRecords(pkFirst, pkSecond);
    SetState(mpStateReplay.get());
}

void RaceTvMode::RetireJobs()
{
    // While the menu or the replay state is current no job matches, so the whole list is freed,
    // including the job that started the replay.
    const Wm3::ModeState* pkCurrent = GetState();
    std::erase_if(m_kRunJobs, [pkCurrent](const std::unique_ptr<StateRaceTvGetGhost>& rkJob) {
        return rkJob.get() != pkCurrent;
    });
}
