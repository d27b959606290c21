#include "tests/bx/race/RandomRide.h"

#include <cstdint>
#include <vector>

#include "base/codec/Hex.h"
#include "base/digest/SHA256Hasher.h"
#include "bx/physics/BikeP.h"
#include "bx/physics/PhysicsSnapshot.h"
#include "bx/physics/rig/RigTrack.h"
#include "bx/race/BikePC.h"
#include "bx/race/PlayerData.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceMode.h"
#include "bx/race/RaceStepArithmetic.h"
#include "bx/race/RaceStoppedEvent.h"
#include "bx/race/TrackAreaMap.h"
#include "platform/wm3/math/Math.h"

namespace {

// Steps of a ride: 22.5 to 90 seconds.
constexpr unsigned int kFewestSteps = 1500;
constexpr unsigned int kMoreSteps = 4500;
// A control changes in one step out of this many.
constexpr std::uint64_t kChangeEvery = 25;
// A replay that has not ended after this race time is given up.
constexpr double kReplayLimit = 200.0;

// A generator whose numbers are the same on every build (SplitMix64).
class Generator
{
public:
    explicit Generator(std::uint64_t uiSeed) : m_uiState(uiSeed) {}

    std::uint64_t Next()
    {
        std::uint64_t uiZ = (m_uiState += 0x9e3779b97f4a7c15ull);
        uiZ = (uiZ ^ (uiZ >> 30)) * 0xbf58476d1ce4e5b9ull;
        uiZ = (uiZ ^ (uiZ >> 27)) * 0x94d049bb133111ebull;
        return uiZ ^ (uiZ >> 31);
    }

    // 0 .. uiRange - 1.
    unsigned int Below(std::uint64_t uiRange) { return static_cast<unsigned int>(Next() % uiRange); }

private:
    std::uint64_t m_uiState;
};

// Off the course more than 25 units beside its centre line, and before its
// start or past its end.
class CourseArea : public TrackAreaMap
{
public:
    int GetFeature(float fX, float fZ) const override
    {
        const float fCentre = 8.0f * Wm3::Mathf::Sin(fZ / 90.0f);
        return Wm3::Mathf::FAbs(fX - fCentre) > 25.0f || fZ < 0.0f || fZ > 800.0f ? 0 : 255;
    }
};

// A control to change: accelerate most often, then the steering and the
// jump, the brake least; accelerate is pressed three times in four, the
// others pressed or released alike (held or not). A pressed steering or jump
// control is let go again a short random time later.
void PickChange(Generator& rkRandom, int& riKey, bool& rbPressed, int& riHoldSteps)
{
    static const int s_aiKey[10] = {BikeP::CONTROL_ACCELERATE, BikeP::CONTROL_ACCELERATE, BikeP::CONTROL_ACCELERATE,
                                    BikeP::CONTROL_BRAKE,      BikeP::CONTROL_LEFT,       BikeP::CONTROL_LEFT,
                                    BikeP::CONTROL_RIGHT,      BikeP::CONTROL_RIGHT,      BikeP::CONTROL_JUMP,
                                    BikeP::CONTROL_JUMP};
    riKey = s_aiKey[rkRandom.Below(10)];
    rbPressed = riKey == BikeP::CONTROL_ACCELERATE ? rkRandom.Below(4) != 0 : rkRandom.Below(2) == 0;
    const bool bLetGo = rbPressed && (riKey == BikeP::CONTROL_LEFT || riKey == BikeP::CONTROL_RIGHT ||
                                      riKey == BikeP::CONTROL_JUMP);
    riHoldSteps = bLetGo ? 3 + static_cast<int>(rkRandom.Below(30)) : 0;
}

void SetCourse(RaceMode& rkMode)
{
    static RigTrack s_kCourse(RigTrack::Course());
    static const CourseArea s_kArea;
    // Two checkpoints before the course's kerb (at 100), which most rides
    // do not pass.
    Wm3::TArray<int> kCheckpoints;
    for (const int iLength : {40, 80, 150, 300, 450, 600, 750})
        kCheckpoints.Append(iLength);
    rkMode.SetTrackLayout(1, RaceData::Training, &s_kCourse.GetWorld(), &s_kCourse.GetCurve(), kCheckpoints, 10,
                          &s_kArea);
}

struct Outcome
{
    int m_iState = RaceData::Running;
    int m_iTime = 0;
    std::vector<int> m_kCheckpoints;
    int m_iDistance = 0;
    int m_iFalls = 0;
    unsigned int m_uiSteps = 0;
    int m_iSnapshots = 0;
    std::string m_kSnapshotDigest;
    std::string m_kFinalState;
    int m_iChecks = 0;
    int m_iMismatches = 0;

    std::string Format() const
    {
        const char* acState = m_iState == RaceData::Finished  ? "finished"
                              : m_iState == RaceData::Stopped ? "stopped"
                                                              : "running";
        std::string kText = std::string("state: ") + acState + "\n";
        kText += "time_ms: " + std::to_string(m_iTime) + "\ncheckpoints_ms:";
        for (const int iTime : m_kCheckpoints)
            kText += " " + std::to_string(iTime);
        kText += "\ndistance: " + std::to_string(m_iDistance) + "\nfalls: " + std::to_string(m_iFalls) +
                 "\nsteps: " + std::to_string(m_uiSteps) + "\nsnapshots: " + std::to_string(m_iSnapshots) + " " +
                 m_kSnapshotDigest + "\nfinal_state: " + m_kFinalState +
                 "\nsnapshots_checked: " + std::to_string(m_iChecks) +
                 "\nmismatches: " + std::to_string(m_iMismatches) + "\n";
        return kText;
    }
};

std::vector<int> CheckpointTimes(const RaceData& rkRecord)
{
    return std::vector<int>(rkRecord.m_kCheckpointTimes.GetArray(),
                            rkRecord.m_kCheckpointTimes.GetArray() + rkRecord.m_kCheckpointTimes.GetQuantity());
}

// The bike's ride as it stands: record, counts, snapshots and state.
Outcome OutcomeOf(RaceBike& rkBike)
{
    const RaceData& rkOwn = *rkBike.GetOwnRecord();
    Outcome kOutcome;
    kOutcome.m_iState = rkOwn.m_iState;
    kOutcome.m_iTime = rkOwn.m_iTime;
    kOutcome.m_kCheckpoints = CheckpointTimes(rkOwn);
    kOutcome.m_iDistance = rkOwn.m_iDistance;
    kOutcome.m_iFalls = rkBike.GetFallCount();
    kOutcome.m_uiSteps = rkBike.GetSystem().GetStepCount();
    Wm3::SHA256Hasher kHasher;
    for (unsigned int uiStep = RACE_SNAPSHOT_INTERVAL - 1; uiStep <= kOutcome.m_uiSteps;
         uiStep += RACE_SNAPSHOT_INTERVAL)
    {
        Wm3::TArray<unsigned char> kBytes;
        rkOwn.m_spkKeyEvents->ReadState(static_cast<int>(uiStep), kBytes);
        kHasher.Update(kBytes.GetArray(), static_cast<size_t>(kBytes.GetQuantity()));
        kOutcome.m_iSnapshots += kBytes.GetQuantity() > 0 ? 1 : 0;
    }
    unsigned char aucDigest[Wm3::SHA256Hasher::DigestSize];
    kHasher.Final(aucDigest);
    kOutcome.m_kSnapshotDigest = static_cast<const char*>(Wm3::BinToHex(aucDigest, Wm3::SHA256Hasher::DigestSize));
    const PhysicsSnapshot kState = rkBike.GetBike().GetSnapshot();
    kOutcome.m_kFinalState = static_cast<const char*>(Wm3::BinToHex(&kState, static_cast<int>(sizeof(kState))));
    kOutcome.m_iChecks = rkBike.GetReplayCheckCount();
    kOutcome.m_iMismatches = rkBike.GetReplayMismatchCount();
    return kOutcome;
}

// A race that keeps its first bike's outcome as it stands after the step in
// which its ride stopped or finished (the step posts a RaceStoppedEvent).
class ReplayMode : public RaceMode
{
public:
    void HandleEvent(const Wm3::Event& rkEvent) override
    {
        RaceMode::HandleEvent(rkEvent);
        if (!m_bEnded && rkEvent.IsExactly(RaceStoppedEvent::TYPE))
        {
            m_kOutcome = OutcomeOf(*GetBike(0));
            m_bEnded = true;
        }
    }

    bool m_bEnded = false;
    Outcome m_kOutcome;
};

}  // namespace

RandomRide::Recording RandomRide::Record(unsigned int uiSeed)
{
    Generator kRandom(0x5eedull * uiSeed + 1);
    const unsigned int uiSteps = kFewestSteps + kRandom.Below(kMoreSteps);
    const int iCredit = static_cast<int>(kRandom.Below(1000000));
    const bool bBeginner = kRandom.Below(2) == 1;

    RaceMode kMode;
    SetCourse(kMode);
    RaceBike* pkBike = kMode.CreatePlayerBike(new PlayerData(u"random", 1, uiSeed % 2 == 0), RaceData::Training,
                                              iCredit, bBeginner);
    kMode.StartClock();
    RaceData& rkOwn = *pkBike->GetOwnRecord();
    struct Key
    {
        int m_iStep, m_iKey;
        bool m_bPressed;
    };
    std::vector<Key> kKeys;
    std::vector<Key> kReleases;
    // A replay of a ride that did not finish stops in the step that reaches
    // the recorded time, before that step's race logic: it takes no
    // checkpoint in it, and the ride goes on until a last step in which the
    // bike neither falls nor is put back.
    std::vector<int> kCheckpointsBefore;
    bool bCrashChanged = false;
    while ((pkBike->GetSystem().GetStepCount() < uiSteps || bCrashChanged) && rkOwn.m_iState == RaceData::Running)
    {
        const unsigned int uiStep = pkBike->GetSystem().GetStepCount();
        kCheckpointsBefore = CheckpointTimes(rkOwn);
        const bool bCrashed = pkBike->GetBike().IsCrashed();
        // A control changed now and then, sometimes two at once, and the
        // controls whose time is up let go.
        std::vector<Key> kChanges;
        const bool bChange = kRandom.Below(kChangeEvery) == 0;
        for (int iChanges = bChange ? 1 + static_cast<int>(kRandom.Below(8) == 0) : 0; iChanges > 0; --iChanges)
        {
            Key kKey{static_cast<int>(uiStep), 0, false};
            int iHoldSteps = 0;
            PickChange(kRandom, kKey.m_iKey, kKey.m_bPressed, iHoldSteps);
            kChanges.push_back(kKey);
            if (iHoldSteps > 0)
                kReleases.push_back(Key{static_cast<int>(uiStep) + iHoldSteps, kKey.m_iKey, false});
        }
        for (auto kRelease = kReleases.begin(); kRelease != kReleases.end();)
        {
            if (kRelease->m_iStep != static_cast<int>(uiStep))
            {
                ++kRelease;
                continue;
            }
            kChanges.push_back(*kRelease);
            kRelease = kReleases.erase(kRelease);
        }
        for (const Key& rkKey : kChanges)
        {
            pkBike->GetBike().SetControl(rkKey.m_iKey, rkKey.m_bPressed);
            kKeys.push_back(rkKey);
        }
        // A frame of exactly one step.
        kMode.Update((uiStep + 1.5) * RACE_STEP_LENGTH - kMode.GetRaceTime());
        bCrashChanged = pkBike->GetBike().IsCrashed() != bCrashed;
    }

    // The record as a live race leaves it: its own snapshots plus the keys.
    for (const Key& rkKey : kKeys)
        rkOwn.m_spkKeyEvents->Push(rkKey.m_iStep, rkKey.m_iKey, rkKey.m_bPressed);
    Recording kRecording;
    if (!RaceMode::EncodeRaceData(kRecording.m_kRideText, &rkOwn))
        return kRecording;
    Outcome kOutcome = OutcomeOf(*pkBike);
    if (kOutcome.m_iState == RaceData::Running)
    {
        kOutcome.m_iState = RaceData::Stopped;
        kOutcome.m_kCheckpoints = kCheckpointsBefore;
    }
    kOutcome.m_iChecks = kOutcome.m_iSnapshots;
    kRecording.m_kOutcome = kOutcome.Format();
    kRecording.m_iFalls = pkBike->GetFallCount();
    return kRecording;
}

bool RandomRide::Replay(const Wm3::String& rkRideText, unsigned int uiSeed, std::string& rkOutcome)
{
    const Wm3::Pointer<RaceData> spkRide = RaceMode::DecodeRaceData(rkRideText);
    if (!spkRide)
    {
        rkOutcome = "no ride";
        return false;
    }
    // Up to 1.0 s, the longest frame that is not slow: three slower ones stop
    // a race paused.
    static const double s_adFrame[] = {0.016, 0.1, 0.5, 1.0};
    const double dFrame = s_adFrame[uiSeed % 4];
    ReplayMode kMode;
    SetCourse(kMode);
    kMode.CreateBike(spkRide);
    kMode.StartClock();
    while (!kMode.m_bEnded && !kMode.IsPaused() && kMode.GetRaceTime() < kReplayLimit)
        kMode.Update(dFrame);
    if (!kMode.m_bEnded)
    {
        rkOutcome = "the replay did not end";
        return false;
    }
    rkOutcome = kMode.m_kOutcome.Format();
    return true;
}
