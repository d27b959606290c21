#pragma once

#include "platform/arbor/mode/ModeState.h"

class RaceTvMode;

// The base of the TV mode's menu and job states: each knows its mode.
class StateRaceTvMode : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceTvMode(RaceTvMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    RaceTvMode& GetTvMode() const { return *m_pkTvMode; }

private:
    RaceTvMode* m_pkTvMode;
};
