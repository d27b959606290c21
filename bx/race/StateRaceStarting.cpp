/*
 * Gives countdown states a shared way to show the camera bike's time and speed on the player HUD;
 * without a camera bike the HUD is left as it is.
 */
#include "bx/race/StateRaceStarting.h"

#include "bx/race/RaceBike.h"
#include "bx/race/RaceHud.h"
#include "bx/race/RaceMode.h"

const Wm3::Rtti StateRaceStarting::TYPE("StateRaceStarting", &Wm3::ModeState::TYPE);

StateRaceStarting::StateRaceStarting(RaceMode* pkMode) : Wm3::ModeState(pkMode), m_pkRaceMode(pkMode)
{
}

const Wm3::Rtti& StateRaceStarting::GetType() const
{
    return TYPE;
}

void StateRaceStarting::UpdateHud()
{
    const RaceBike* pkBike = m_pkRaceMode->GetCameraBike();
    if (pkBike)
        RaceHud::WriteTimeAndSpeed(m_pkRaceMode->GetPlayerHud(), pkBike->GetRideTime(), pkBike);
}
