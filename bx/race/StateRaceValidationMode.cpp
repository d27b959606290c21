/*
 * Keeps the validation mode pointer for derived states, so they can call its Judge and NextJob
 * without a cast.
 */
#include "bx/race/StateRaceValidationMode.h"

#include "bx/race/RaceValidationMode.h"

const Wm3::Rtti StateRaceValidationMode::TYPE("StateRaceValidationMode", &Wm3::ModeState::TYPE);

StateRaceValidationMode::StateRaceValidationMode(RaceValidationMode* pkMode)
    : Wm3::ModeState(pkMode), m_pkValidationMode(pkMode)
{
}

const Wm3::Rtti& StateRaceValidationMode::GetType() const
{
    return TYPE;
}
