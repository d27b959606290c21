#pragma once

#include "bx/physics/collision/CellSpace.h"
#include "bx/physics/collision/Rectangle.h"

namespace Collision {

class InnerCell2D;

// One outer cell of a Grid2D: its rectangle and, when an outline box lies
// over it, its block of inner cells (rows of increasing z, x increasing
// within a row; index x + z * count) and the space that maps points to them.
struct OuterCell2D
{
    Rectangle m_kRectangle{0.0f, 0.0f, 0.0f, 0.0f};
    CellSpace m_kInnerSpace{0.0f, 0.0f, 0.0f, 0, 0};
    InnerCell2D* m_akInner = nullptr;
};

}  // namespace Collision
