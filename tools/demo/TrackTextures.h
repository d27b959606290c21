#pragma once

#include <vector>

#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/scene/Effect.h"

// The texture stages of the two track meshes, drawn from code: a base that
// the surface's material colour is multiplied by (gravel for the road,
// grass for the verges), a first overlay of worn patches that lies over it
// by its alpha, and a second overlay (dark churned-up ground under the
// patches) that the race shows more of the faster the followed bike rides.
// Both overlays are stored as decals (drawn as they are, the second shows
// nothing).
// The coordinates are the ground's x and z, in tiles of 4 m, 24 m and 8 m.
enum class TrackTexturing
{
    ROAD,
    VERGES
};

Wm3::Effect* MakeTrackEffect(TrackTexturing eKind, const std::vector<Wm3::Vector3f>& rkVertices);
