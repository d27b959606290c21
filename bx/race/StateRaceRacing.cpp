/*
 * Gives riding states their shared HUD and checkpoint ranking. A derived state calls Reset on
 * activation, UpdateHud each frame and RankCheckpoint on checkpoint events. The ranking object
 * carries the comparison from the event to the following frames, where UpdateHud keeps it current.
 */
#include "bx/race/StateRaceRacing.h"

#include "base/core/FloatToInt.h"
#include "bx/app/BX.h"
#include "bx/physics/TrackCurve.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceHud.h"
#include "bx/race/RaceMode.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiSystem.h"

#include <cstdio>

const Wm3::Rtti StateRaceRacing::TYPE("StateRaceRacing", &Wm3::ModeState::TYPE);

StateRaceRacing::StateRaceRacing(RaceMode* pkMode)
    : Wm3::ModeState(pkMode), m_pkRaceMode(pkMode), m_kRanking(RaceCheckpointRanking::LIVE), mPositionShown(0),
      mpTrackPosHud(nullptr)
{
}

const Wm3::Rtti& StateRaceRacing::GetType() const
{
    return TYPE;
}

void StateRaceRacing::Reset()
{
    m_kRanking.Reset();
    mPositionShown = 0;
    // Cleared first, so that without the developer switch no pointer from an earlier activation is
    // left over.
    mpTrackPosHud = nullptr;
    const BX* pkGame = BX::Get();
    Wm3::GuiSystem* pkGui = RaceMode::GetGui();
    if (pkGame && pkGame->mDeveloper && pkGui)
        mpTrackPosHud = pkGui->OpenHUD("trackpos", 0, 2, 0, 0.0f);
}

void StateRaceRacing::UpdateHud(double dFrameSeconds)
{
    RaceBike* pkBike = m_pkRaceMode->GetCameraBike();
    // Without a camera bike the whole frame is skipped, the ranking update included.
    if (!pkBike)
        return;
    const int iTime = pkBike->GetRideTime();
    Wm3::GuiDialog* pkHud = m_pkRaceMode->GetPlayerHud();
    RaceHud::WriteTimeAndSpeed(pkHud, iTime, pkBike);
    if (pkHud)
    {
        pkHud->SetText("name", pkBike->GetPlayerName());
        // The position is written once per Reset, not each frame; the text is 1 throughout.
        if (mPositionShown != 1)
        {
            mPositionShown = 1;
            pkHud->SetText("position", 1, "");
        }
    }
    Wm3::GuiSystem* pkGui = RaceMode::GetGui();
    const BX* pkGame = BX::Get();
    const TrackCurve* pkCurve = m_pkRaceMode->GetTrackCurve();
    // IsOpen is asked before the pointer is used, since the HUD may be null or closed by now.
    if (pkGame && pkGame->mDeveloper && pkGui && pkGui->IsOpen(mpTrackPosHud) && pkCurve)
    {
        char acText[32];
        // A frame of 0.02 seconds gives 50; a frame time of zero gives 0 instead of a division by
        // zero.
        const int iFps = dFrameSeconds > 0.0 ? FloatToInt(1.0 / dFrameSeconds) : 0;
        std::snprintf(acText, sizeof(acText), "%d %d", iFps,
                      FloatToInt(pkCurve->GetLength(pkBike->GetLastPosition(), false)));
        // Widening char by char is enough, because the text holds only digits, a minus sign and a
        // space.
        std::u16string kText(acText, acText + std::char_traits<char>::length(acText));
        mpTrackPosHud->SetText("pos", kText);
    }
    m_kRanking.Update(pkGui, pkBike, iTime);
}

void StateRaceRacing::RankCheckpoint(int iCheckpoint, RaceBike* pkPlayer, RaceBike* pkGhost)
{
    // Without a player's bike the ranking is still told of the checkpoint, with a ride time of 0.
    m_kRanking.OnCheckpoint(RaceMode::GetGui(), iCheckpoint, pkPlayer, pkGhost,
                            pkPlayer ? pkPlayer->GetRideTime() : 0);
}
