/*
 * Rectangles touch unless a gap parts them in x or z; strict comparisons let shared edges count.
 */
#include "bx/physics/collision/Rectangle.h"

namespace Collision {

bool RectanglesTouch(const Rectangle& rkFirst, const Rectangle& rkSecond)
{
    return !(rkFirst.m_fMaxX < rkSecond.m_fMinX || rkFirst.m_fMinX > rkSecond.m_fMaxX ||
             rkFirst.m_fMaxZ < rkSecond.m_fMinZ || rkFirst.m_fMinZ > rkSecond.m_fMaxZ);
}

}  // namespace Collision
