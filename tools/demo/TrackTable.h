#pragma once

#include <vector>

// The surfaces of the game's material table that a track is built of, by
// their table index ("physStreet", "physOffroad", "physTrack", "physWall",
// "physWood").
enum class Surface
{
    STREET = 0,
    GRASS = 1,
    TRAIL = 2,
    WALL = 3,
    WOOD = 4
};

// One stretch of a track's road, ridden in order from the start: its length
// along the centre line, how far it turns (degrees, positive to the left:
// the heading turns from +z towards +x), its grade (height change per metre,
// negative downhill; the change from the previous grade is eased in over the
// first metres) and its surface. A kicker stretch is a wooden ramp that rises
// by its height over its length above the grade line and ends in a steep
// drop back to it.
struct TrackStretch
{
    float m_fLength;
    float m_fTurn;
    float m_fGrade;
    Surface m_eSurface;
    float m_fKickerHeight = 0.0f;
};

// One demo track: its AppConfig.xml id, folder name and sky box scene, the
// number of checkpoints (evenly spread, the last one is the finish, 10 m
// before the end of the centre line) and its stretches. The start position
// is 10 m after the start of the centre line.
struct TrackDescription
{
    int m_iId;
    const char* m_acName;
    const char* m_acSkybox;
    int m_iCheckpoints;
    std::vector<TrackStretch> m_kStretches;
};

// The demo installation's tracks, in AppConfig.xml order. Adding a track is
// adding a row here.
const std::vector<TrackDescription>& GetDemoTracks();
