#pragma once

#include <string>
#include <vector>

#include "tools/demo/DemoFiles.h"
#include "tools/demo/TrackTable.h"

// What AppConfig.xml says of a generated track.
struct TrackSummary
{
    int m_iId;
    std::string m_kName;
    std::string m_kSkybox;
    int m_iStartPosition;
    std::vector<int> m_kCheckpoints;
};

// Adds a track's files: "scene/<name>/scene" (the scene root, then the
// centre line "trackCurveShape" as a top-level object), "scene/<name>/
// scene_soup" (the track soup, then the environment soup),
// "scene/<name>/scene_cam" (the replay camera spots) and, in
// "textures/<name>/", the track-area map "trackarea.png", the vegetation map
// "veg.png", the ground shade "groundshademap.jpg" and the shrubs' map
// "eco_shrubs.png". False (with a message on stderr) when the track cannot
// be laid out or a file cannot be made.
bool AddTrackFiles(DemoFiles& rkFiles, const TrackDescription& rkTrack, TrackSummary& rkSummary);
