/*
 * Rides a track in a simulated race and writes down, frame by frame, the key events that make the
 * game repeat that ride. Make asks the centre-line rider for the wanted keys, and each change goes
 * to the script text, the bike and the bike's own record before the race is updated. ScriptMode
 * catches the stop event during an update and keeps a copy of the ride, which ends the loop and
 * supplies the results.
 */
#include "tests/tools/LiveRaceScript.h"

#include "bx/physics/rig/CentreLineRider.h"
#include "bx/race/BikePC.h"
#include "bx/race/PlayerData.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceMode.h"
#include "bx/race/RaceStoppedEvent.h"
#include "bx/race/RegisterRaceFactories.h"
#include "platform/arbor/stream/KeyEventStream.h"
#include "platform/wm3/object/DynamicCast.h"
#include "tools/race_runner/RunnerTrack.h"

#include <cstdio>

namespace {

// The scancode names of the default bindings of the bike controls.
const char* KeyName(int iControl)
{
    switch (iControl)
    {
    case BikeP::CONTROL_ACCELERATE:
        return "Up";
    case BikeP::CONTROL_LEFT:
        return "Left";
    case BikeP::CONTROL_RIGHT:
        return "Right";
    default:
        return "Down";
    }
}

// Keeps a copy of the ride as it stands when the bike stops (the step of the
// finish), as the live race stores it then.
class ScriptMode : public RaceMode
{
public:
    // The base class handles the event first, so the copy holds whatever that changes in the ride.
    // Only the first stop is kept, and the type check is what makes the cast below valid.
    void HandleEvent(const Wm3::Event& rkEvent) override
    {
        RaceMode::HandleEvent(rkEvent);
        if (m_spkEnd || !rkEvent.IsDerived(RaceStoppedEvent::TYPE))
            return;
        const Wm3::Pointer<Wm3::Object> spkCopy = static_cast<const RaceStoppedEvent&>(rkEvent).GetRaceData()->Copy();
        m_spkEnd = Wm3::DynamicCast<RaceData>(static_cast<Wm3::Object*>(spkCopy));
    }

    // Null while the bike is riding; Make's loop runs until it is set.
    Wm3::Pointer<RaceData> m_spkEnd;
};

}  // namespace

std::string LiveRaceScript::FrameTimeOption(double dFrameTime)
{
    // 17 significant digits bring any double back unchanged, and the longest such text, 24
    // characters, fits.
    char acText[32];
    std::snprintf(acText, sizeof(acText), "%.17g", dFrameTime);
    return acText;
}

// Finished stays false when there is no bike, when time runs out or when the ride stops in another
// state; Text may then hold part of a ride.
LiveRaceScript LiveRaceScript::Make(RunnerTrack& rkTrack, double dFrameTime, std::int64_t iStartFrame,
                                    std::int64_t iPauseFrom, std::int64_t iPauseTo, int iCredit)
{
    RegisterRaceFactories();
    ScriptMode kMode;
    kMode.SetTrackLayout(rkTrack.GetId(), RaceData::Training, &rkTrack.GetTrack().GetWorld(),
                         &rkTrack.GetTrack().GetCurve(), rkTrack.GetCheckpoints(), rkTrack.GetStartPosition(),
                         &rkTrack.GetArea());
    RaceBike* pkBike = kMode.CreatePlayerBike(new PlayerData(u"Spieler1", 1, true), RaceData::Training, iCredit, true);
    LiveRaceScript kScript;
    if (!pkBike)
        return kScript;
    const CentreLineRider kRider(rkTrack.GetTrack().GetCurve());
    bool abHeld[CentreLineRider::KEY_QUANTITY] = {false, false, false};
    RaceData& rkOwn = *pkBike->GetOwnRecord();
    // The default 0 and 0 give no pause, as does a pause that is empty or not after the start.
    const bool bPause = iPauseFrom > iStartFrame && iPauseTo > iPauseFrom;
    // The game's frame clock: frame k ends at application time k x dt.
    auto FrameTime = [dFrameTime](std::int64_t k) {
        // The difference of two clock readings can differ from dFrameTime in its last bits, so it
        // is computed as the clock does it.
        return static_cast<double>(k) * dFrameTime - static_cast<double>(k - 1) * dFrameTime;
    };
    // Gives up after an hour of application time, about 108000 frames at 1/30 s.
    const std::int64_t iLastFrame = iStartFrame + static_cast<std::int64_t>(3600.0 / dFrameTime);
    for (std::int64_t k = iStartFrame; k < iLastFrame && !kMode.m_spkEnd; ++k)
    {
        if (bPause && k == iPauseFrom)
            kScript.Text += std::to_string(k) + " press Escape\n" + std::to_string(k + 1) + " release Escape\n";
        if (bPause && k == iPauseTo)
            kScript.Text += std::to_string(k) + " press Escape\n" + std::to_string(k + 1) + " release Escape\n";
        // With a pause from 1000 to 1060, frames 1000 to 1059 neither poll keys nor update the
        // race. Frame 1060 writes the second Escape and rides on, with a single frame's time.
        if (bPause && k >= iPauseFrom && k < iPauseTo)
            continue;
        // The keys as the race polls them in this frame, before its steps.
        bool abWanted[CentreLineRider::KEY_QUANTITY];
        kRider.Wanted(pkBike->GetBike(), static_cast<float>(pkBike->GetCurveLength()), abWanted);
        // The rider's choice is overridden at the start: only the last key of KEYS is down.
        if (k == iStartFrame)
        {
            for (bool& rbWanted : abWanted)
                rbWanted = false;
            abWanted[CentreLineRider::KEY_QUANTITY - 1] = true;
        }
        // The race polls in action order: accelerate, brake, left, right.
        for (const int iControl : {BikeP::CONTROL_ACCELERATE, BikeP::CONTROL_LEFT, BikeP::CONTROL_RIGHT})
        {
            // KEYS has to contain each of these controls, as nothing else ends the search.
            int i = 0;
            while (CentreLineRider::KEYS[i] != iControl)
                ++i;
            // Only changes are written; a key held over many frames gives one press and later one
            // release.
            if (abWanted[i] == abHeld[i])
                continue;
            abHeld[i] = abWanted[i];
            kScript.Text += std::to_string(k) + (abWanted[i] ? " press " : " release ") + KeyName(iControl) + "\n";
            // Read before this frame's update, so the event is stamped with the steps completed so
            // far.
            const int iStep = static_cast<int>(pkBike->GetSystem().GetStepCount());
            pkBike->GetBike().SetControl(iControl, abWanted[i]);
            rkOwn.m_spkKeyEvents->Push(iStep, iControl, abWanted[i]);
        }
        // The clock starts with the first key already down, and the first update comes one frame
        // later.
        if (k == iStartFrame)
        {
            kMode.StartClock();
            continue;
        }
        kMode.Update(FrameTime(k));
        // Overwritten after each update, so it ends as the frame whose update stopped the bike.
        kScript.FinishFrame = k;
    }
    // Without a copy the time ran out; with one, the ride may still have stopped short of the
    // finish.
    if (!kMode.m_spkEnd || kMode.m_spkEnd->m_iState != RaceData::Finished)
        return kScript;
    kScript.Finished = true;
    const RaceData& rkEnd = *kMode.m_spkEnd;
    for (int i = 0; i < rkEnd.m_kCheckpointTimes.GetQuantity(); ++i)
        kScript.Checkpoints.push_back(rkEnd.m_kCheckpointTimes[i]);
    kScript.Time = rkEnd.m_iTime;
    kScript.Ride = kMode.m_spkEnd;
    return kScript;
}
