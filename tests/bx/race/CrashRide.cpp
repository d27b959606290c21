/*
 * Keeps one table of key presses and offers it in three forms: as a finished recording, as
 * controls set on a live bike, and as events added to a record. All three read the same table, so
 * a live ride and its replay get the same keys at the same steps.
 */
#include "tests/bx/race/CrashRide.h"

#include <vector>

#include "bx/physics/BikeP.h"
#include "bx/race/BikePC.h"
#include "bx/race/RaceBike.h"

namespace {

struct Key
{
    int m_iStep;
    int m_iKey;
    bool m_bPressed;
};

const std::vector<Key>& Keys()
{
    static const std::vector<Key> s_kKeys = {
        {0, BikeP::CONTROL_ACCELERATE, true},
        {300, BikeP::CONTROL_ACCELERATE, false},
        {700, BikeP::CONTROL_ACCELERATE, true},
    };
    return s_kKeys;
}

// Level ground to the foot of a hill that rises by kRise per unit along
// the line.
constexpr float kFoot = 20.0f;
constexpr float kRise = 0.25f;

RigTrack::Shape HillShape()
{
    RigTrack::Shape kShape = RigTrack::Flat(0);
    kShape.m_fLength = 100.0f;
    // At the finish, fZ 60, the ground is (60 - 20) * 0.25 = 10 high.
    kShape.m_oHeight = [](float, float fZ) { return fZ < kFoot ? 0.0f : (fZ - kFoot) * kRise; };
    return kShape;
}

constexpr int kCredit = 11;

}  // namespace

CrashRide::CrashRide() : m_kTrack(HillShape()) {}

void CrashRide::SetTrack(RaceMode& rkMode)
{
    Wm3::TArray<int> kCheckpoints;
    kCheckpoints.Append(30);
    kCheckpoints.Append(FINISH);
    rkMode.SetTrackLayout(2, RaceData::Training, &m_kTrack.GetWorld(), &m_kTrack.GetCurve(), kCheckpoints, 5, nullptr);
}

Wm3::Pointer<RaceData> CrashRide::Script() const
{
    Wm3::Pointer<RaceData> spkScript = new RaceData(new PlayerData, 2, RaceData::Training, kCredit, false);
    AppendKeys(*spkScript);
    spkScript->m_iState = RaceData::Finished;
    spkScript->m_iTime = 600000;
    return spkScript;
}

void CrashRide::Press(RaceBike& rkBike) const
{
    // A key is set only when the count equals its step exactly, so call this before every update
    // and let no update run more than one step; otherwise a key can be skipped.
    const int iStep = static_cast<int>(rkBike.GetSystem().GetStepCount());
    for (const Key& rkKey : Keys())
    {
        if (rkKey.m_iStep == iStep)
            rkBike.GetBike().SetControl(rkKey.m_iKey, rkKey.m_bPressed);
    }
}

void CrashRide::AppendKeys(RaceData& rkRecord) const
{
    for (const Key& rkKey : Keys())
        rkRecord.m_spkKeyEvents->Push(rkKey.m_iStep, rkKey.m_iKey, rkKey.m_bPressed);
}

int CrashRide::GetCredit()
{
    return kCredit;
}
