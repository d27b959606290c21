#pragma once

#include "bx/physics/collision/PolySoup.h"
#include "platform/wm3/object/Pointer.h"
#include "tools/demo/TrackSurface.h"
#include "tools/demo/TriangleSet.h"

// The collision soups of a track's "scene_soup" file. Both name the five
// materials in table order, so a triangle's material index is its surface.
// The track soup holds the road, the verges and the walls, outlined by one
// box per run of a hundred metres of each; the environment soup holds the
// terrain, outlined by one box.
Wm3::Pointer<Collision::PolySoup> BuildTrackSoup(const TrackSurface& rkSurface);
Wm3::Pointer<Collision::PolySoup> BuildEnvironmentSoup(const TriangleSet& rkTerrain);
