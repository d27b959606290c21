#pragma once

#include "platform/arbor/mode/ModeState.h"

class RaceMode;

// The base of a race's countdown states: the HUD while the race has not
// begun.
class StateRaceStarting : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceStarting(RaceMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    // Each frame: the camera bike's race time and speed on the "Player" HUD.
    void UpdateHud();

protected:
    RaceMode* GetRaceMode() const { return m_pkRaceMode; }

private:
    RaceMode* m_pkRaceMode;
};
