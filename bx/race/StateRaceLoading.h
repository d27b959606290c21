#pragma once

#include "bx/race/ImageTrackArea.h"
#include "platform/arbor/mode/StateLoading.h"

class RaceMode;

// The first state of every race: loads what RaceMode::SetTrack named (the
// track's scene, soup, replay cameras and skybox, "scene/bike",
// "scene/veg", the eco systems' models, then the bike and rider files),
// builds the bike master, the race scene and its track-area map (a track
// without one is raced without the off-track fall), and hands over to the
// mode's StartRace. A track whose scene cannot be built (the missing part logged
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
    // The track-area map of the loaded track, or null (logged) without one.
    const TrackAreaMap* LoadTrackArea();

    RaceMode* m_pkRaceMode;
    ImageTrackArea m_kArea;
};
