#pragma once

#include <memory>
#include <vector>

#include "bx/physics/collision/CellSpace.h"
#include "bx/physics/collision/InnerCell2D.h"
#include "bx/physics/collision/OuterCell2D.h"
#include "bx/physics/collision/Rectangle.h"
#include "bx/physics/collision/SpatialInterface.h"

namespace Collision {

class Grid2DBuild;

// The two-level grid of a collision world over the ground plane (x and z).
// Square outer cells cover the build rectangle; only those under an outline
// box are divided into square inner cells, and only inner cells hold data:
// the soup triangles that overlap them and the objects whose world boxes
// overlap them. A segment query walks the outer cells from the cell of its
// start to the cell of its end, and inside each the inner cells likewise.
//
// The grid holds the triangles of one soup; the soup must outlive it.
class Grid2D : public SpatialInterface
{
public:
    static const Wm3::Rtti TYPE;

    // Limits of a build; parameters that need more cells are refused.
    static constexpr int MAX_OUTER_CELLS = 1 << 22;
    static constexpr int MAX_INNER_CELLS = 1 << 24;

    Grid2D();
    // Every object filed in the grid leaves all its cells.
    ~Grid2D() override;

    const Wm3::Rtti& GetType() const override;

    // Needs a Grid2DBuild with a finite cell size above 0, a subdivision of
    // at least 1 and at least one outline box, all finite, giving between 1
    // and MAX_OUTER_CELLS outer cells and at most MAX_INNER_CELLS inner
    // cells; otherwise false (logged), leaving the grid empty. Width and
    // height are ceil(extent / outer size); the grid starts at the build
    // rectangle's minimum. Outer cells under an outline box (their x and z
    // extent, clamped to the grid) get inner cells, taking consecutive blocks
    // of one array in outer index order.
    bool Build(const SpatialBuild& rkBuild) override;

    // Files each triangle of a bound soup, in index order, into every inner
    // cell it overlaps by area (TriangleOverlapsRectangle) under an outer
    // cell it overlaps likewise; then, when the build asked for fine cells,
    // each inner cell indexes its list (InnerCell2D::BuildFineCells). False
    // (logged) without a soup, or for a second soup: a grid holds the
    // triangles of one.
    bool InsertStatic(const PolySoup* pkSoup) override;
    // Takes the object out of the cells it is in, SetTransform, then links
    // it into the inner cells under its world box: outer cells in index
    // order, inner cells in index order within each; links past the object's
    // sixteenth are dropped. So an object's cells are always those of its
    // last filing.
    void InsertDynamic(Collision::Object* pkObject, const Wm3::Matrix4f& rkTransform) override;
    // ClearCells; answers false.
    bool Remove(Collision::Object* pkObject) override;
    // InsertDynamic (which leaves the old cells first).
    void Update(Collision::Object* pkObject, const Wm3::Matrix4f& rkTransform) override;
    // The cell walk: a segment whose ends map to one cell is answered by
    // that cell alone; otherwise one cell is visited per index along the
    // axis in which the ends' cells differ more (z on a tie), from the
    // smaller index to the larger, the other index moving one cell toward
    // the far end's whenever the accumulated slope reaches 1/2. Every visited
    // cell is asked, and a hit replaces the one found so far only when
    // strictly nearer, so on equal fractions the first found stays. Outer
    // cells answer with the same walk over their inner cells. No hit for a
    // segment with an end that is not finite.
    bool SegmentQuery(RaySegmentInfo& rkInfo, const Wm3::Vector3f& rkFrom, const Wm3::Vector3f& rkTo,
                      unsigned int uiMask) override;

    // The grid's own bytes: the object, its outer and inner cells and the
    // room of every triangle list.
    int GetMemoryUsed() const override;

    // --- Layout ---------------------------------------------------------

    const Rectangle& GetRectangle() const { return m_kRectangle; }
    const CellSpace& GetOuterSpace() const { return m_kOuterSpace; }
    float GetOuterSize() const { return m_kOuterSpace.m_fSize; }
    int GetWidth() const { return m_kOuterSpace.m_iCountX; }
    int GetHeight() const { return m_kOuterSpace.m_iCountZ; }
    // Outer cell (x, z), x in 0 .. width - 1 and z in 0 .. height - 1.
    const OuterCell2D& GetOuterCell(int x, int z) const { return m_kOuter[static_cast<size_t>(x + z * GetWidth())]; }
    int GetInnerCellQuantity() const { return m_iInnerQuantity; }
    const PolySoup* GetSoup() const { return m_pkSoup; }

private:
    void Clear();
    bool AnswerOuterCell(const OuterCell2D& rkCell, RaySegmentInfo& rkInfo, const Wm3::Vector3f& rkFrom,
                         const Wm3::Vector3f& rkTo, unsigned int uiMask) const;
    template <class AnswerCell>
    static bool Walk(const CellSpace& rkSpace, bool bOuterLevel, RaySegmentInfo& rkInfo, const Wm3::Vector3f& rkFrom,
                     const Wm3::Vector3f& rkTo, AnswerCell oAnswer);

    Rectangle m_kRectangle;
    CellSpace m_kOuterSpace;
    std::vector<OuterCell2D> m_kOuter;
    std::unique_ptr<InnerCell2D[]> m_akInner;
    int m_iInnerQuantity;
    const PolySoup* m_pkSoup;
    bool m_bFineCells;
};

}  // namespace Collision
