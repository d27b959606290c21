/*
 * Starts a type chain of its own: the null base keeps cells outside Wm3::Object's hierarchy.
 */
#include "bx/physics/collision/SpatialPartition.h"

namespace Collision {

const Wm3::Rtti SpatialPartition::TYPE("Collision.SpatialPartition", nullptr);

SpatialPartition::~SpatialPartition() = default;

const Wm3::Rtti& SpatialPartition::GetType() const
{
    return TYPE;
}

}  // namespace Collision
