#pragma once

#include "platform/arbor/mode/StateLoading.h"

class RaceMode;

// The first state of every race: loads what RaceMode::SetTrack named (the
// track's scene, soup, replay cameras and skybox, "scene/bike",
// "scene/veg", the eco systems' models, then the bike and rider files),
// builds the bike master and the race scene, and hands over to the mode's
// StartRace. A track whose scene cannot be built (the missing part logged
// by name) does not start: the game goes back to its menu when it has one.
class StateRaceLoading : public Wm3::StateLoading
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceLoading(RaceMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    bool AddLoaders() override;
    bool OnLoaded() override;
    void OnFinished() override;

private:
    RaceMode* m_pkRaceMode;
};
