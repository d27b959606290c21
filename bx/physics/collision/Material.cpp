/*
 * Supplies the run-time type of surface materials, naming Wm3::Object's type as its base.
 */
#include "bx/physics/collision/Material.h"

namespace Collision {

const Wm3::Rtti Material::TYPE("Collision.Material", &Wm3::Object::TYPE);

Material::Material() = default;

Material::~Material() = default;

const Wm3::Rtti& Material::GetType() const
{
    return TYPE;
}

}  // namespace Collision
