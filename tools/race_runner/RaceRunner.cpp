#include "tools/race_runner/RaceRunner.h"

#include "bx/physics/BikeP.h"
#include "bx/physics/rig/CentreLineRider.h"
#include "bx/race/BikePC.h"
#include "bx/race/PlayerData.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceMode.h"
#include "bx/race/RaceStepArithmetic.h"
#include "bx/race/RegisterRaceFactories.h"
#include "tools/race_runner/RunnerTrack.h"

namespace {

void SetLayout(RaceMode& rkMode, RunnerTrack& rkTrack)
{
    rkMode.SetTrackLayout(rkTrack.GetId(), RaceData::Training, &rkTrack.GetTrack().GetWorld(),
                          &rkTrack.GetTrack().GetCurve(), rkTrack.GetCheckpoints(), rkTrack.GetStartPosition(),
                          &rkTrack.GetArea());
}

RaceResult ResultOf(RaceBike& rkBike)
{
    const RaceData& rkOwn = *rkBike.GetOwnRecord();
    RaceResult kResult;
    kResult.m_bEnded = rkOwn.m_iState != RaceData::Running;
    kResult.m_iState = rkOwn.m_iState;
    kResult.m_iTime = rkOwn.m_iTime;
    kResult.m_iDistance = rkOwn.m_iDistance;
    for (int i = 0; i < rkOwn.m_kCheckpointTimes.GetQuantity(); ++i)
        kResult.m_kCheckpoints.push_back(rkOwn.m_kCheckpointTimes[i]);
    kResult.m_iSteps = static_cast<int>(rkBike.GetSystem().GetStepCount());
    kResult.m_iFalls = rkBike.GetFallCount();
    kResult.m_iChecks = rkBike.GetReplayCheckCount();
    kResult.m_iMismatches = rkBike.GetReplayMismatchCount();
    return kResult;
}

// A race mode that keeps the result of its one bike as it stands after the
// step in which the ride ended (a finish or a stop posts an event in that
// step): later steps of a long frame may still stop a finished replay.
class RunnerMode : public RaceMode
{
public:
    void HandleEvent(const Wm3::Event& rkEvent) override
    {
        RaceMode::HandleEvent(rkEvent);
        if (m_bEnded || GetBikeQuantity() == 0 || GetBike(0)->GetOwnRecord()->m_iState == RaceData::Running)
            return;
        m_kEnd = ResultOf(*GetBike(0));
        m_bEnded = true;
    }

    bool IsEnded() const { return m_bEnded; }
    // The result at the end, or as it stands when the race has not ended.
    RaceResult GetResult() { return m_bEnded ? m_kEnd : ResultOf(*GetBike(0)); }

private:
    bool m_bEnded = false;
    RaceResult m_kEnd;
};

const char* StateName(int iState)
{
    switch (iState)
    {
    case RaceData::Finished:
        return "finished";
    case RaceData::Stopped:
        return "stopped";
    case RaceData::Running:
        return "running";
    default:
        return "unknown";
    }
}

}  // namespace

RaceResult RunScriptedRace(RunnerTrack& rkTrack, int iRaceType, int iCredit)
{
    RegisterRaceFactories();
    RunnerMode kMode;
    SetLayout(kMode, rkTrack);
    // A live rider whose keys the script presses before each step.
    RaceBike* pkBike = kMode.CreatePlayerBike(new PlayerData, iRaceType, iCredit, false);
    kMode.StartClock();

    struct Pressed
    {
        int m_iStep, m_iKey;
        bool m_bPressed;
    };
    std::vector<Pressed> kKeys;
    bool abHeld[CentreLineRider::KEY_QUANTITY] = {false, false, false};
    const CentreLineRider kRider(rkTrack.GetTrack().GetCurve());
    while (!kMode.IsEnded() && kMode.GetRaceTime() < RACE_RUNNER_TIME_LIMIT)
    {
        // The keys of the next step, from where the bike is now.
        const int iStep = static_cast<int>(pkBike->GetSystem().GetStepCount());
        BikePC& rkBike = pkBike->GetBike();
        bool abWanted[CentreLineRider::KEY_QUANTITY];
        kRider.Wanted(rkBike, static_cast<float>(pkBike->GetCurveLength()), abWanted);
        for (int k = 0; k < CentreLineRider::KEY_QUANTITY; ++k)
        {
            if (abWanted[k] == abHeld[k])
                continue;
            abHeld[k] = abWanted[k];
            rkBike.SetControl(CentreLineRider::KEYS[k], abWanted[k]);
            kKeys.push_back({iStep, CentreLineRider::KEYS[k], abWanted[k]});
        }
        kMode.Update(RACE_STEP_LENGTH);
    }
    RaceResult kResult = kMode.GetResult();
    // The record as a live race leaves it: its own snapshots plus the keys
    // the rider pressed.
    kResult.m_spkRecord = pkBike->GetOwnRecord();
    for (const Pressed& rkKey : kKeys)
        kResult.m_spkRecord->m_spkKeyEvents->Push(rkKey.m_iStep, rkKey.m_iKey, rkKey.m_bPressed);
    return kResult;
}

RaceResult RunRecordedRace(RunnerTrack& rkTrack, const RaceData* pkRide, double dFrameTime)
{
    RegisterRaceFactories();
    RunnerMode kMode;
    SetLayout(kMode, rkTrack);
    kMode.CreateBike(pkRide);
    kMode.StartClock();
    // Frames too slow for a race (three over 1.0 s) stop it paused.
    while (!kMode.IsEnded() && !kMode.IsPaused() && kMode.GetRaceTime() < RACE_RUNNER_TIME_LIMIT)
        kMode.Update(dFrameTime);
    return kMode.GetResult();
}

std::string FormatRaceResult(const RaceResult& rkResult)
{
    std::string kText = std::string("state: ") + StateName(rkResult.m_iState) + "\n";
    kText += "time_ms: " + std::to_string(rkResult.m_iTime) + "\n";
    kText += "checkpoints_ms:";
    for (int iTime : rkResult.m_kCheckpoints)
        kText += " " + std::to_string(iTime);
    kText += "\ndistance: " + std::to_string(rkResult.m_iDistance) + "\n";
    kText += "steps: " + std::to_string(rkResult.m_iSteps) + "\n";
    kText += "falls: " + std::to_string(rkResult.m_iFalls) + "\n";
    kText += "snapshots_checked: " + std::to_string(rkResult.m_iChecks) + "\n";
    kText += "mismatches: " + std::to_string(rkResult.m_iMismatches) + "\n";
    return kText;
}
