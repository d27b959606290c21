#pragma once

#include <string>
#include <vector>

#include "tools/demo/TrackFiles.h"

// The ad rectangles' textures, "textures/ads/ad<id>.png".
std::vector<int> GetDemoAdIds();

// AppConfig.xml: edition 1 "full" (online menus, ads 1 and 2) and edition 2
// "demo" (offline, ad 1); the tracks with their sky boxes, start positions,
// checkpoints and one eco system of shrubs each; an ad rectangle per ad;
// empty texture and texture-coordinate replacement tables.
std::string MakeAppConfig(const std::vector<TrackSummary>& rkTracks);
