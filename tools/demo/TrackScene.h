#pragma once

#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"
#include "tools/demo/TrackAreaMap.h"
#include "tools/demo/TrackSurface.h"
#include "tools/demo/TriangleSet.h"

// The scene root of a track's "scene" file, in world coordinates:
// "worldShape" (the terrain), "terrainmap_shape" (a level rectangle over the
// map frame, the mesh the feature maps are laid on), "track0Shape" (the
// road), "track1Shape" (the verges) and "track_wallsShape", each with a
// material state of its colour.
Wm3::Pointer<Wm3::Node> BuildTrackScene(const char* acName, const TrackSurface& rkSurface,
                                        const TriangleSet& rkTerrain, const MapFrame& rkFrame);
