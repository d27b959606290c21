#pragma once

#include "base/core/TArray.h"
#include "bx/physics/collision/BoundingBox.h"
#include "bx/physics/collision/Rectangle.h"
#include "bx/physics/collision/SpatialBuild.h"

namespace Collision {

// The build parameters of a Grid2D: the rectangle the grid covers, the
// outline boxes under which outer cells are divided into inner cells, the
// inner cell size and the subdivision (inner cells per outer cell side).
class Grid2DBuild : public SpatialBuild
{
public:
    static const Wm3::Rtti TYPE;

    // An empty rectangle and outline, cell size 0 and subdivision 0: the
    // caller sets all of them. Fine cells on.
    Grid2DBuild();
    ~Grid2DBuild() override;

    const Wm3::Rtti& GetType() const override;

    float GetCellSize() const { return m_fCellSize; }
    void SetCellSize(float fCellSize) { m_fCellSize = fCellSize; }
    int GetSubdivision() const { return m_iSubdivision; }
    void SetSubdivision(int iSubdivision) { m_iSubdivision = iSubdivision; }

    // Appends the boxes to the outline (the boxes of earlier calls stay) and
    // sets the rectangle to the union, in x and z, of the boxes of this call
    // alone. False (logged), changing nothing, without a box.
    bool SetBounds(const Wm3::TArray<BoundingBox>& rkBoxes);

    // Whether inner cells index their triangles in fine cells, so that wheel
    // rays and hulls test a few triangles instead of a whole cell's list.
    // The answers are the same either way; off saves the index's memory
    // (and lets benchmarks and tests compare with the plain lists).
    bool GetFineCells() const { return m_bFineCells; }
    void SetFineCells(bool bFineCells) { m_bFineCells = bFineCells; }

    const Rectangle& GetRectangle() const { return m_kRectangle; }
    const Wm3::TArray<BoundingBox>& GetOutline() const { return m_kOutline; }

private:
    Rectangle m_kRectangle;
    Wm3::TArray<BoundingBox> m_kOutline;
    float m_fCellSize;
    int m_iSubdivision;
    bool m_bFineCells;
};

}  // namespace Collision
