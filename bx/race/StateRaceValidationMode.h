#pragma once

#include "platform/arbor/mode/ModeState.h"

class RaceValidationMode;

// The base of the validation mode's states: each knows its mode.
class StateRaceValidationMode : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceValidationMode(RaceValidationMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    RaceValidationMode& GetValidationMode() const { return *m_pkValidationMode; }

private:
    RaceValidationMode* m_pkValidationMode;
};
