#pragma once

#include "platform/wm3/math/Vector3.h"

namespace Collision {

// A clipping plane: a point p is inside when m_kNormal . p <= m_fOffset.
struct ClipPlane
{
    Wm3::Vector3f m_kNormal;
    float m_fOffset;
};

// The most points a polygon clipped by a hull holds.
constexpr int MAX_CLIP_POINTS = 128;

// Two points count as one when they differ by at most this in every
// coordinate.
constexpr float CLIP_POINT_TOLERANCE = 0.006f;

// Clips the closed polygon akIn[0 .. iInQuantity) by one plane into akOut
// (room for iCapacity points) and answers the number of points left. Each
// edge P -> Q (the last point's next is the first) emits its own points:
// both inside, P and Q; P inside only, P and the crossing point
// P + t (Q - P) with t = (d - n.P) / (n.Q - n.P); Q inside only, the crossing
// point and Q; neither, nothing. The duplicates this makes are removed at
// once: walking the points, a point stays when it differs from the last
// point that stayed by more than CLIP_POINT_TOLERANCE in x, y or z; then
// points at the end that do not so differ from the first point are dropped,
// so that a triangle touching the plane's inside only along an edge keeps
// two points, whichever of its vertices comes first. Points
// past iCapacity are not emitted: a triangle clipped by k planes keeps at
// most 3 + k points and emits at most twice as many, far below the
// capacities the callers give.
int ClipPolygon(const ClipPlane& rkPlane, const Wm3::Vector3f* akIn, int iInQuantity, Wm3::Vector3f* akOut,
                int iCapacity);

}  // namespace Collision
