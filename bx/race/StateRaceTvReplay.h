#pragma once

#include "bx/race/StateRaceReplay.h"

class RaceTvMode;

// The TV mode's replay of a job's two rides, watched with the first bike's
// orbit camera; when the first bike stops, the next job runs.
class StateRaceTvReplay : public StateRaceReplay
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceTvReplay(RaceTvMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    // The shared replay's start, then the view from the first bike's orbit
    // camera.
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    // The first bike's stop ends the job; the second bike's is ignored.
    void HandleEvent(const Wm3::Event& rkEvent) override;

private:
    RaceTvMode* m_pkTvMode;
};
