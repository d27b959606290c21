/*
 * Gives query result records a run-time type without a base.
 */
#include "bx/physics/collision/Info.h"

namespace Collision {

const Wm3::Rtti Info::TYPE("Collision.Info", nullptr);

Info::~Info() = default;

const Wm3::Rtti& Info::GetType() const
{
    return TYPE;
}

}  // namespace Collision
