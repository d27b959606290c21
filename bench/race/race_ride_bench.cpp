// Headless races on the rig's course, the demo installation's tracks and a
// dense course of about a million triangles of 1 m: a 90-second training
// ride, steered along the centre line, is recorded through the race mode
// (bikes leaving the track area fall and are put back on the line), then
// re-simulated from its record with every snapshot checked, as the ride
// validation does. Each track runs with the grid's plain cell lists and with
// its fine cells; both must re-simulate the same ride without a mismatch.
// Prints the wall time of each pass and its real-time factor (ride seconds
// per wall second).
//
// Usage: race_ride_bench [-installation DIR]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bx/physics/BikeP.h"
#include "bx/physics/TrackCurve.h"
#include "bx/physics/rig/CentreLineRider.h"
#include "bx/physics/rig/RigTrack.h"
#include "bx/race/BikePC.h"
#include "bx/race/PlayerData.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceMode.h"
#include "bx/race/RegisterRaceFactories.h"
#include "bx/race/TrackAreaMap.h"
#include "platform/wm3/math/Math.h"
#include "tools/race_runner/RunnerTrack.h"

namespace {

constexpr double kRideSeconds = 90.0;
constexpr double kFrameSeconds = 1.0 / 60.0;

// Off the track more than 12 units beside its centre line x(z).
class CentreLineArea : public TrackAreaMap
{
public:
    explicit CentreLineArea(std::function<float(float)> oCentreX) : m_oCentreX(std::move(oCentreX)) {}

    int GetFeature(float fX, float fZ) const override
    {
        return Wm3::Mathf::FAbs(fX - m_oCentreX(fZ)) > 12.0f ? 0 : 255;
    }

private:
    std::function<float(float)> m_oCentreX;
};

// What a race on a track needs besides the track.
struct Layout
{
    const TrackAreaMap* m_pkArea;
    Wm3::TArray<int> m_kCheckpoints;
    int m_iStart;
};

struct Key
{
    int m_iStep, m_iKey;
    bool m_bPressed;
};

struct Pass
{
    double m_dWallSeconds;
    double m_dRideSeconds;
    int m_iMismatches;
    int m_iFalls;
    int m_iCheckpoints;
    Wm3::Vector3d m_kEnd;
};

// Rides in a new race until kRideSeconds of ride time: the source record
// replayed, or (with a rider) steered, the rider's keys pushed into the key
// events of the bike's copy of the source as a live race takes them.
Pass Ride(RigTrack& rkTrack, const Layout& rkLayout, RaceData* pkSource, CentreLineRider* pkRider,
          Wm3::Pointer<RaceData>* pspkRecord, std::vector<Key>* pkKeys)
{
    RaceMode kMode;
    kMode.SetTrackLayout(1, RaceData::Training, &rkTrack.GetWorld(), &rkTrack.GetCurve(), rkLayout.m_kCheckpoints,
                         rkLayout.m_iStart, rkLayout.m_pkArea);
    RaceBike* pkBike = kMode.CreateBike(pkSource);
    kMode.StartClock();
    bool abHeld[CentreLineRider::KEY_QUANTITY] = {false, false, false};
    double dRiderSeconds = 0.0;
    const auto kStart = std::chrono::steady_clock::now();
    while (kMode.GetRaceTime() < kRideSeconds)
    {
        if (pkRider)
        {
            const auto kBefore = std::chrono::steady_clock::now();
            bool abWanted[CentreLineRider::KEY_QUANTITY];
            pkRider->Wanted(pkBike->GetBike(), static_cast<float>(pkBike->GetCurveLength()), abWanted);
            const int iStep = static_cast<int>(pkBike->GetSystem().GetStepCount());
            for (int k = 0; k < CentreLineRider::KEY_QUANTITY; ++k)
            {
                if (abWanted[k] != abHeld[k])
                {
                    abHeld[k] = abWanted[k];
                    pkBike->GetSourceRecord()->m_spkKeyEvents->Push(iStep, CentreLineRider::KEYS[k], abWanted[k]);
                    pkKeys->push_back({iStep, CentreLineRider::KEYS[k], abWanted[k]});
                }
            }
            dRiderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - kBefore).count();
        }
        kMode.Update(kFrameSeconds);
    }
    const auto kEnd = std::chrono::steady_clock::now();
    Pass kPass{std::chrono::duration<double>(kEnd - kStart).count() - dRiderSeconds,
               pkBike->GetRideTime() / 1000.0,
               pkBike->GetReplayMismatchCount(),
               pkBike->GetFallCount(),
               pkBike->GetOwnRecord()->m_kCheckpointTimes.GetQuantity(),
               pkBike->GetBike().GetPosition()};
    if (pspkRecord)
        *pspkRecord = pkBike->GetOwnRecord();
    return kPass;
}

// A source whose recorded time lies far past the ride, so that no time-out
// stops it.
Wm3::Pointer<RaceData> Source()
{
    Wm3::Pointer<RaceData> spkSource = new RaceData(new PlayerData, 1, RaceData::Training, 7, false);
    spkSource->m_iState = RaceData::Finished;
    spkSource->m_iTime = 3600000;
    return spkSource;
}

void Report(const char* acTrack, const char* acCells, const char* acPass, const Pass& rkPass)
{
    std::printf("%-7s %-5s %-6s ride %.3f s  wall %.4f s  real-time factor %5.0fx  falls %d  checkpoints %d  "
                "mismatches %d\n",
                acTrack, acCells, acPass, rkPass.m_dRideSeconds, rkPass.m_dWallSeconds,
                rkPass.m_dRideSeconds / rkPass.m_dWallSeconds, rkPass.m_iFalls, rkPass.m_iCheckpoints,
                rkPass.m_iMismatches);
}

// Records a steered ride and re-simulates it; false on a mismatch. The
// replay's end is stored in rkEnd.
bool RecordAndReplay(const char* acTrack, const char* acCells, RigTrack& rkTrack, const Layout& rkLayout,
                     Wm3::Vector3d& rkEnd)
{
    Wm3::Pointer<RaceData> spkSource = Source();
    Wm3::Pointer<RaceData> spkRecord;
    CentreLineRider kRider(rkTrack.GetCurve());
    std::vector<Key> kKeys;
    const Pass kRecord = Ride(rkTrack, rkLayout, spkSource, &kRider, &spkRecord, &kKeys);
    // The record as the rider left it: its snapshots plus the keys pressed,
    // replayed past its finish to the same ride time.
    for (const Key& rkKey : kKeys)
        spkRecord->m_spkKeyEvents->Push(rkKey.m_iStep, rkKey.m_iKey, rkKey.m_bPressed);
    spkRecord->m_iTime = 3600000;
    const Pass kReplay = Ride(rkTrack, rkLayout, spkRecord, nullptr, nullptr, nullptr);
    Report(acTrack, acCells, "record", kRecord);
    Report(acTrack, acCells, "replay", kReplay);
    rkEnd = kReplay.m_kEnd;
    return kReplay.m_iMismatches == 0;
}

bool Compare(const char* acTrack, RigTrack& rkFine, const Layout& rkLayout)
{
    RigTrack kPlain(rkFine, false);
    Wm3::Vector3d kPlainEnd, kFineEnd;
    bool bGood = RecordAndReplay(acTrack, "plain", kPlain, rkLayout, kPlainEnd);
    bGood &= RecordAndReplay(acTrack, "fine", rkFine, rkLayout, kFineEnd);
    const bool bSame = std::memcmp(&kPlainEnd, &kFineEnd, sizeof(kPlainEnd)) == 0;
    std::printf("%-7s same ride with plain and fine cells: %s\n", acTrack, bSame ? "yes" : "NO");
    return bGood && bSame;
}

Wm3::TArray<int> EveryHundred(int iUpTo)
{
    Wm3::TArray<int> kCheckpoints;
    for (int iLength = 100; iLength < iUpTo; iLength += 100)
        kCheckpoints.Append(iLength);
    return kCheckpoints;
}

}  // namespace

int main(int iArgc, char** apcArgv)
{
    RegisterRaceFactories();
    std::string kInstallation = BX_DEMO_INSTALLATION;
    if (iArgc == 3 && std::strcmp(apcArgv[1], "-installation") == 0)
        kInstallation = apcArgv[2];
    bool bGood = true;
    {
        const RigTrack::Shape kShape = RigTrack::Course();
        RigTrack kTrack(kShape);
        const CentreLineArea kArea(kShape.m_oCentreX);
        bGood &= Compare("course", kTrack, Layout{&kArea, EveryHundred(800), 10});
    }
    for (const char* acName : {"forest", "valley", "quarry"})
    {
        std::string kError;
        std::unique_ptr<RunnerTrack> pkTrack = RunnerTrack::Load(kInstallation.c_str(), false, acName, kError);
        if (!pkTrack)
        {
            std::printf("%-7s not ridden: %s\n", acName, kError.c_str());
            continue;
        }
        bGood &= Compare(acName, pkTrack->GetTrack(),
                         Layout{&pkTrack->GetArea(), pkTrack->GetCheckpoints(), pkTrack->GetStartPosition()});
    }
    {
        const RigTrack::Shape kShape = RigTrack::Dense();
        RigTrack kTrack(kShape);
        const CentreLineArea kArea(kShape.m_oCentreX);
        bGood &= Compare("dense", kTrack, Layout{&kArea, EveryHundred(1000), 10});
    }
    return bGood ? 0 : 1;
}
