#pragma once

#include "tools/demo/TrackAreaMap.h"
#include "tools/demo/TrackLayout.h"
#include "tools/demo/TriangleSet.h"

// The ground around a track, for the eye and for the environment's
// collision world: grass squares of 10 m over the map frame widened by
// 100 m on each side, facing up. Each vertex lies 1.5 m below the nearest
// point of the centre line and rises by 1 m per 20 m beyond the walls, so
// the track's own surface stays above it.
TriangleSet BuildTerrain(const TrackLayout& rkLayout, const MapFrame& rkFrame);
