#pragma once

#include "bx/physics/collision/ListNode.h"

namespace Collision {

class InnerCell2D;
class Object;

// A collision object's node in an intrusive list: the world's list of
// dynamic objects, or the object list of one grid cell (then m_pkCell is
// that cell). The object owns its nodes.
struct ObjectLink : public ListNode
{
    Object* m_pkObject = nullptr;
    InnerCell2D* m_pkCell = nullptr;
};

}  // namespace Collision
