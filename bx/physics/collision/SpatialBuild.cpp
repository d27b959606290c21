/*
 * Gives the build-parameter base its runtime type, chained to Wm3::Object, which GetType reports
 * unless a derived kind overrides it.
 */
#include "bx/physics/collision/SpatialBuild.h"

namespace Collision {

const Wm3::Rtti SpatialBuild::TYPE("Collision.SpatialBuild", &Wm3::Object::TYPE);

SpatialBuild::SpatialBuild() = default;

SpatialBuild::~SpatialBuild() = default;

const Wm3::Rtti& SpatialBuild::GetType() const
{
    return TYPE;
}

}  // namespace Collision
