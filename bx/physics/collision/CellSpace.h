#pragma once

#include "bx/physics/collision/Rectangle.h"

namespace Collision {

// A row of square cells over the ground plane: the grid's outer cells, or
// the inner cells of one outer cell. Cells are indexed (x, z) from the
// origin, the minimum corner, in steps of the cell size.
struct CellSpace
{
    float m_fOriginX;
    float m_fOriginZ;
    float m_fSize;
    int m_iCountX;
    int m_iCountZ;

    // The cell index of a coordinate: (coordinate - origin) / size, clamped
    // to [0, count - 1] in floating point and then truncated, so that points
    // outside the cells map to the border cells. NaN maps to cell 0.
    int MapX(float fX) const { return MapCoordinate(fX, m_fOriginX, m_iCountX); }
    int MapZ(float fZ) const { return MapCoordinate(fZ, m_fOriginZ, m_iCountZ); }

    // The inclusive index range of the cells a rectangle covers: the cells
    // of its minimum and its maximum corner.
    void MapRectangle(const Rectangle& rkRectangle, int& riMinX, int& riMinZ, int& riMaxX, int& riMaxZ) const;

private:
    int MapCoordinate(float fValue, float fOrigin, int iCount) const;
};

}  // namespace Collision
