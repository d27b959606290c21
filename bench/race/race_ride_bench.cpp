// A headless race on the generated course: a 90-second pedalled ride is
// recorded through the race mode (bikes leaving the course area fall and are
// put back on the line), then re-simulated from its record with every
// snapshot checked. Prints the wall time of each pass and its real-time
// factor (ride seconds per wall second).
#include <chrono>
#include <cstdio>

#include "bx/physics/BikeP.h"
#include "bx/physics/TrackCurve.h"
#include "bx/physics/rig/RigTrack.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceMode.h"
#include "bx/race/TrackAreaMap.h"
#include "platform/wm3/math/Math.h"

namespace {

constexpr double kRideSeconds = 90.0;
constexpr double kFrameSeconds = 1.0 / 60.0;

// Off the course more than 12 units beside its centre line.
class CourseArea : public TrackAreaMap
{
public:
    int GetFeature(float fX, float fZ) const override
    {
        const float fCentre = 8.0f * Wm3::Mathf::Sin(fZ / 90.0f);
        return Wm3::Mathf::FAbs(fX - fCentre) > 12.0f ? 0 : 255;
    }
};

struct Pass
{
    double m_dWallSeconds;
    double m_dRideSeconds;
    int m_iMismatches;
    int m_iFalls;
    int m_iCheckpoints;
};

// Rides the source record in a new race until kRideSeconds of ride time.
Pass Ride(RigTrack& rkTrack, const CourseArea& rkArea, RaceData* pkSource, Wm3::Pointer<RaceData>* pspkRecord)
{
    Wm3::TArray<int> kCheckpoints;
    for (int iLength = 100; iLength < 800; iLength += 100)
        kCheckpoints.Append(iLength);
    RaceMode kMode;
    kMode.SetTrackLayout(1, RaceData::Training, &rkTrack.GetWorld(), &rkTrack.GetCurve(), kCheckpoints, 10, &rkArea);
    RaceBike* pkBike = kMode.CreateBike(pkSource);
    kMode.StartClock();
    const auto kStart = std::chrono::steady_clock::now();
    while (kMode.GetRaceTime() < kRideSeconds)
        kMode.Update(kFrameSeconds);
    const auto kEnd = std::chrono::steady_clock::now();
    Pass kPass{std::chrono::duration<double>(kEnd - kStart).count(), pkBike->GetRideTime() / 1000.0,
               pkBike->GetReplayMismatchCount(), pkBike->GetFallCount(),
               pkBike->GetOwnRecord()->m_kCheckpointTimes.GetQuantity()};
    if (pspkRecord)
        *pspkRecord = pkBike->GetOwnRecord();
    return kPass;
}

Wm3::Pointer<RaceData> Script()
{
    Wm3::Pointer<RaceData> spkScript = new RaceData(new PlayerData, 1, RaceData::Training, 7, false);
    spkScript->m_spkKeyEvents->Push(0, BikeP::CONTROL_ACCELERATE, true);
    // A recorded time far past the ride, so that no time-out stops it.
    spkScript->m_iState = RaceData::Finished;
    spkScript->m_iTime = 3600000;
    return spkScript;
}

void Report(const char* acName, const Pass& rkPass)
{
    std::printf("%-9s ride %.3f s  wall %.4f s  real-time factor %.0fx  falls %d  checkpoints %d  mismatches %d\n",
                acName, rkPass.m_dRideSeconds, rkPass.m_dWallSeconds, rkPass.m_dRideSeconds / rkPass.m_dWallSeconds,
                rkPass.m_iFalls, rkPass.m_iCheckpoints, rkPass.m_iMismatches);
}

}  // namespace

int main()
{
    RigTrack kTrack(RigTrack::Course());
    const CourseArea kArea;
    Wm3::Pointer<RaceData> spkRecord;
    const Pass kRecord = Ride(kTrack, kArea, Script(), &spkRecord);
    // The record as the rider left it (its snapshots plus the key pressed),
    // replayed past its finish to the same ride time.
    spkRecord->m_spkKeyEvents->Push(0, BikeP::CONTROL_ACCELERATE, true);
    spkRecord->m_iTime = 3600000;
    const Pass kReplay = Ride(kTrack, kArea, spkRecord, nullptr);
    Report("record", kRecord);
    Report("replay", kReplay);
    return kReplay.m_iMismatches == 0 ? 0 : 1;
}
