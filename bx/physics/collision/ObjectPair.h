#pragma once

#include "bx/physics/collision/ObjectColInfo.h"

namespace Collision {

class Object;

// One contact candidate of a step, kept in the world's pair list: two
// objects, or an object and the static soup (no second object), whether the
// narrow phase found a contact, and that contact.
struct ObjectPair
{
    Object* m_pkFirst = nullptr;
    Object* m_pkSecond = nullptr;
    bool m_bCollided = false;
    ObjectColInfo m_kInfo;
};

}  // namespace Collision
