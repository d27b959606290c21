#pragma once

#include <string>
#include <vector>

#include "base/core/String.h"
#include "bx/race/RaceData.h"
#include "platform/wm3/object/Pointer.h"

class RunnerTrack;

// The outcome of a headless race: the ride record's state, time, checkpoint
// times and distance, the bike's steps and falls, the recording's snapshots
// it compared and those that differed, and whether the race ended (the
// record no longer running) within the time limit.
struct RaceResult
{
    bool m_bEnded = false;
    int m_iState = RaceData::Running;
    int m_iTime = 0;
    int m_iDistance = 0;
    std::vector<int> m_kCheckpoints;
    int m_iSteps = 0;
    int m_iFalls = 0;
    int m_iChecks = 0;
    int m_iMismatches = 0;
    // The ride as recorded: the bike's own record with the keys it was
    // given (a scripted ride only; null for a replay).
    Wm3::Pointer<RaceData> m_spkRecord;
};

// The race time after which a race that has not ended is given up: an hour.
constexpr double RACE_RUNNER_TIME_LIMIT = 3600.0;

// A training ride on the track by the built-in steering script, one physics
// step per frame: it pedals below 9 m/s and steers at the centre-line point
// 8 m ahead. The result carries the ride's record, made for the race type
// with the credit (both go into the record; the credit seeds the physics).
RaceResult RunScriptedRace(RunnerTrack& rkTrack, int iRaceType = RaceData::Training, int iCredit = 0);

// The ride replayed as a ghost on the track at the frame time (above 0) until
// its own record no longer runs; the ghost replays a copy of the ride.
RaceResult RunRecordedRace(RunnerTrack& rkTrack, const RaceData* pkRide, double dFrameTime);

// The result as printed by the runner, one "name: value" line each: state,
// time_ms, checkpoints_ms (space-separated), distance, steps, falls,
// snapshots_checked, mismatches.
std::string FormatRaceResult(const RaceResult& rkResult);
