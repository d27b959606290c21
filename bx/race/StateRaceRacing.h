#pragma once

#include "bx/race/RaceCheckpointRanking.h"
#include "platform/arbor/mode/ModeState.h"

class RaceBike;
class RaceMode;

namespace Wm3 {
class GuiDialog;
}

// The base of a race's riding states: the HUD while the race runs (time,
// name, position, speed, the developer's track-position line) and the
// checkpoint ranking popup against the ghost.
class StateRaceRacing : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceRacing(RaceMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    // On activation: no comparison, no checkpoint seen, the engine's on/off
    // switch off, and with the developer switch the "trackpos" HUD.
    void Reset();

    // Each frame of the race, with the frame's seconds.
    void UpdateHud(double dFrameSeconds);

    // A checkpoint event of the player's or the ghost's bike (null: none).
    void RankCheckpoint(int iCheckpoint, RaceBike* pkPlayer, RaceBike* pkGhost);

    const RaceCheckpointRanking& GetRanking() const { return m_kRanking; }
    Wm3::GuiDialog* GetTrackPosHud() const { return mpTrackPosHud; }

protected:
    RaceMode* GetRaceMode() const { return m_pkRaceMode; }
    RaceCheckpointRanking& Ranking() { return m_kRanking; }

private:
    RaceMode* m_pkRaceMode;
    RaceCheckpointRanking m_kRanking;
    int mPositionShown;
    Wm3::GuiDialog* mpTrackPosHud;
};
