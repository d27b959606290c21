#pragma once

#include "platform/wm3/object/Rtti.h"

namespace Collision {

// The run-time type "Collision.PolySoupObject" (base "Collision.Object"): no
// class stands behind it; convex hull objects accept it.
extern const Wm3::Rtti POLY_SOUP_OBJECT_TYPE;

}  // namespace Collision
