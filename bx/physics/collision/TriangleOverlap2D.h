#pragma once

#include "bx/physics/collision/Rectangle.h"
#include "platform/wm3/math/Vector3.h"

namespace Collision {

// Whether a triangle overlaps a rectangle of the ground plane (x and z of its
// vertices; y plays no part): the triangle is clipped by the rectangle's
// sides in the order minimum x, minimum z, maximum x, maximum z (a point on a
// side counts as inside) with ClipPolygon, and overlaps when at least three
// points, each more than 0.006 from the one before it, survive every side.
// A triangle that only touches the rectangle along its border, or whose
// shadow on the ground collapses to two points (a wall with a vertical edge),
// overlaps nothing; three distinct points on a line (a wall whose corners
// all have their own shadow) still count.
bool TriangleOverlapsRectangle(const Wm3::Vector3f& rkA, const Wm3::Vector3f& rkB, const Wm3::Vector3f& rkC,
                               const Rectangle& rkRectangle);

}  // namespace Collision
