/*
 * Keeps the TV mode pointer for derived states, which reach it through GetTvMode without a cast.
 */
#include "bx/race/StateRaceTvMode.h"

#include "bx/race/RaceTvMode.h"

const Wm3::Rtti StateRaceTvMode::TYPE("StateRaceTvMode", &Wm3::ModeState::TYPE);

StateRaceTvMode::StateRaceTvMode(RaceTvMode* pkMode) : Wm3::ModeState(pkMode), m_pkTvMode(pkMode)
{
}

const Wm3::Rtti& StateRaceTvMode::GetType() const
{
    return TYPE;
}
