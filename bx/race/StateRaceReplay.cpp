/*
 * Replays a recorded ride, with or without a ghost ride, on the bikes, camera, clock and HUDs of
 * the shared RaceMode. The records must be set before activation, which turns them into bikes.
 * From then on Update carries the bikes' time, speed and distance to the HUD, the ranking and the
 * map, while checkpoint events reach the ranking through HandleEvent. Either bike may be null, so
 * each use of them checks or passes the null on.
 */
#include "bx/race/StateRaceReplay.h"

#include "base/core/FloatToInt.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceCheckpointEvent.h"
#include "bx/race/RaceHud.h"
#include "bx/race/RaceMode.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiSystem.h"

#include <algorithm>

namespace {

// Gives an empty name when there is no record or the record has no player.
std::u16string PlayerName(const RaceData* pkRecord)
{
    return pkRecord && pkRecord->m_spkPlayer ? pkRecord->m_spkPlayer->m_kName : std::u16string();
}

}  // namespace

const Wm3::Rtti StateRaceReplay::TYPE("StateRaceReplay", &Wm3::ModeState::TYPE);

StateRaceReplay::StateRaceReplay(RaceMode* pkMode)
    : Wm3::ModeState(pkMode), m_pkRaceMode(pkMode), mpBike(nullptr), mpGhostBike(nullptr),
      m_kRanking(RaceCheckpointRanking::REPLAY), mPositionShown(0)
{
}

const Wm3::Rtti& StateRaceReplay::GetType() const
{
    return TYPE;
}

void StateRaceReplay::SetRecords(RaceData* pkRecord, RaceData* pkGhostRecord)
{
    mpRecord = pkRecord;
    mpGhostRecord = pkGhostRecord;
}

void StateRaceReplay::StartReplay()
{
    m_kRanking.Reset();
    RaceMode& rkMode = *m_pkRaceMode;
    // Must come before the CreateBike calls, or the new replay bikes would be removed with the old
    // ones.
    rkMode.RemoveBikes();
    mpBike = mpRecord ? rkMode.CreateBike(mpRecord, false, false, true) : nullptr;
    mpGhostBike = mpGhostRecord ? rkMode.CreateBike(mpGhostRecord, false, true, true) : nullptr;
    rkMode.SetCamera(RaceMode::CAMERA_REPLAY, mpBike);
    rkMode.CloseBaseHuds();
    m_kRanking.ClosePopup(RaceMode::GetGui());
    rkMode.CreateHuds(true);
    rkMode.StartClock();
    rkMode.Resume();
    if (Wm3::GuiDialog* pkHud = rkMode.GetPlayerHud())
    {
        pkHud->SetText("name", PlayerName(mpRecord));
        if (mpGhostRecord)
            pkHud->SetText("name2", PlayerName(mpGhostRecord));
    }
}

int StateRaceReplay::GetShownTime() const
{
    const RaceBike* pkCamera = m_pkRaceMode->GetCameraBike();
    int iShown = pkCamera ? pkCamera->GetRideTime() : 0;
    const RaceData* pkSource = mpBike ? mpBike->GetSourceRecord() : nullptr;
    if (!pkSource)
        return iShown;
    // The last checkpoint time caps the clock: with a last entry of 6000 and a ride time of 6100
    // the result is 6000.
    const Wm3::TArray<int>& rkTimes = pkSource->m_kCheckpointTimes;
    if (rkTimes.GetQuantity() > 0)
        return std::min(iShown, rkTimes[rkTimes.GetQuantity() - 1]);
    return std::min(iShown, mpBike->GetRideTime());
}

void StateRaceReplay::Update(double)
{
    const int iShown = GetShownTime();
    RaceMode& rkMode = *m_pkRaceMode;
    Wm3::GuiDialog* pkHud = rkMode.GetPlayerHud();
    RaceHud::WriteTimeAndSpeed(pkHud, iShown, mpBike);
    // Written in the first frame that has both a HUD and a bike; mPositionShown then keeps later
    // frames from setting the same text again.
    if (pkHud && mpBike && mPositionShown != 1)
    {
        mPositionShown = 1;
        pkHud->SetText("position", 1, "");
    }
    m_kRanking.Update(RaceMode::GetGui(), mpBike, iShown);
    if (mpBike)
        rkMode.SetMapSlider("player", static_cast<float>(FloatToInt(mpBike->GetCurveLength())));
    if (mpGhostBike)
        rkMode.SetMapSlider("ghost", static_cast<float>(FloatToInt(mpGhostBike->GetCurveLength())));
}

void StateRaceReplay::HandleEvent(const Wm3::Event& rkEvent)
{
    if (!rkEvent.IsDerived(RaceCheckpointEvent::TYPE))
    {
        Wm3::ModeState::HandleEvent(rkEvent);
        return;
    }
    const auto& rkCheckpoint = static_cast<const RaceCheckpointEvent&>(rkEvent);
    // Passes the bike's own ride time, not the capped one that Update uses.
    m_kRanking.OnCheckpoint(RaceMode::GetGui(), rkCheckpoint.GetCheckpoint(), mpBike, mpGhostBike,
                            mpBike ? mpBike->GetRideTime() : 0);
}

void StateRaceReplay::NotifyActivation(Wm3::ModeState*)
{
    // Pointers from an earlier activation may name bikes the mode has since removed, so they are
    // dropped before anything can use them.
    mpBike = nullptr;
    mpGhostBike = nullptr;
    m_kRanking.ClosePopup(RaceMode::GetGui());
    mPositionShown = 0;
    StartReplay();
}

void StateRaceReplay::NotifyDeactivation()
{
    // The bike pointers stay set here; the next activation clears them.
    m_pkRaceMode->CloseBaseHuds();
    m_kRanking.ClosePopup(RaceMode::GetGui());
}
