/*
 * Defines a single run-time type object, derived from Object's type.
 */
#include "bx/physics/collision/PolySoupObjectType.h"

#include "bx/physics/collision/Object.h"

namespace Collision {

const Wm3::Rtti POLY_SOUP_OBJECT_TYPE("Collision.PolySoupObject", &Object::TYPE);

}  // namespace Collision
