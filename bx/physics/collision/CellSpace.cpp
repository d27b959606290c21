// The arithmetic in this file is part of the ride contract: it decides the
// cells a segment query walks and the cells a hull is filed in.
// Stored rides re-simulate to the same times only while it stays as it is:
// single precision throughout, no unordered container, no order taken from
// pointer values.
#include "bx/physics/collision/CellSpace.h"

namespace Collision {

int CellSpace::MapCoordinate(float fValue, float fOrigin, int iCount) const
{
    float fCell = (fValue - fOrigin) / m_fSize;
    const float fLast = static_cast<float>(iCount - 1);
    // Written so that NaN takes the first branch: the conversion below then
    // always sees a value in [0, count - 1].
    if (!(fCell > 0.0f))
        fCell = 0.0f;
    else if (!(fCell < fLast))
        fCell = fLast;
    return static_cast<int>(fCell);
}

void CellSpace::MapRectangle(const Rectangle& rkRectangle, int& riMinX, int& riMinZ, int& riMaxX,
                             int& riMaxZ) const
{
    riMinX = MapX(rkRectangle.m_fMinX);
    riMinZ = MapZ(rkRectangle.m_fMinZ);
    riMaxX = MapX(rkRectangle.m_fMaxX);
    riMaxZ = MapZ(rkRectangle.m_fMaxZ);
}

}  // namespace Collision
