/*
 * Holds the non-abstract part of the structure interface: a runtime type chained to Wm3::Object,
 * and the defaulted constructor and destructor.
 */
#include "bx/physics/collision/SpatialInterface.h"

namespace Collision {

const Wm3::Rtti SpatialInterface::TYPE("Collision.SpatialInterface", &Wm3::Object::TYPE);

SpatialInterface::SpatialInterface() = default;

SpatialInterface::~SpatialInterface() = default;

const Wm3::Rtti& SpatialInterface::GetType() const
{
    return TYPE;
}

}  // namespace Collision
