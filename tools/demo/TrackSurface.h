#pragma once

#include "tools/demo/TrackLayout.h"
#include "tools/demo/TriangleSet.h"

// What a bike rides on and against: the road (its stretches' surfaces), the
// grass verges beside it and the walls at the track's edges, facing the
// road. Road and verges face up and lie level across the centre line.
struct TrackSurface
{
    TriangleSet m_kRoad;
    TriangleSet m_kVerges;
    TriangleSet m_kWalls;
};

TrackSurface BuildTrackSurface(const TrackLayout& rkLayout);
