#pragma once

#include <cstdint>
#include <vector>

#include "bx/physics/collision/Rectangle.h"

namespace Collision {

class PolySoup;

// A finer index over the triangle list of one inner cell, so that a vertical
// line or a hull tests the few triangles near it instead of the whole list.
// It narrows and never reorders: a query gets positions into the cell's list
// in ascending order, and every triangle left out provably cannot answer
// that query (the line test fails, or the hull clips it away), so the cell
// reports what its whole list would report, bit for bit.
//
// The index covers the cell and the ground shadow of its triangles, at most
// REACH beyond the cell, in square fine cells. A triangle is listed in the
// fine cells under its box widened by its margin: the distance beyond which
// the line test's rounding can no longer make a vertical line through a
// point outside the triangle hit it. Triangles too thin for such a margin
// are listed everywhere.
class FineCells
{
public:
    // How far beyond its cell the index reaches (hulls filed in the cell may
    // stick out by as much).
    static constexpr double REACH = 3.0;
    // Cells with fewer triangles, more than 65535, or coordinates beyond
    // 1e7, get no index.
    static constexpr int MIN_TRIANGLES = 8;
    // An index may list a triangle at most this often on average; cells of
    // big triangles get coarser fine cells (twice, four times the side), and
    // none when even those would (a cell full of slivers, which go
    // everywhere).
    static constexpr long long MAX_ENTRIES_PER_TRIANGLE = 32;

    // Indexes the triangles listed (soup indices, in list order) in the cell
    // with the given rectangle; an empty index when the cell does not
    // qualify.
    void Build(const PolySoup& rkSoup, const std::vector<unsigned int>& rkTriangles, const Rectangle& rkCell);
    bool IsBuilt() const { return !m_kOffsets.empty(); }

    // The positions of the triangles a vertical line at (x, z) can hit, when
    // the point lies in the index; false otherwise (test the whole list).
    bool LineCandidates(float fX, float fZ, const uint16_t*& rpusPositions, int& riQuantity) const;

    // Marks (bit p of rkMarks) the positions of the triangles whose ground
    // shadow can meet the rectangle (min x, min z, max x, max z), leaving
    // out fine cells whose triangles all lie below dMinY; false when the
    // rectangle is not finite or reaches past the index (test the whole
    // list). rkMarks is resized to the cell's list and cleared first.
    bool MarkRegion(double dMinX, double dMinZ, double dMaxX, double dMaxZ, double dMinY,
                    std::vector<uint64_t>& rkMarks) const;

    // Bytes held beyond the object itself.
    int GetMemoryUsed() const;

private:
    // The index with fine cells dCoarsening times the usual side; false
    // (leaving none) when it would list the triangles too often.
    bool BuildWith(const PolySoup& rkSoup, const std::vector<unsigned int>& rkTriangles, const Rectangle& rkCell,
                   double dCoarsening);
    int MapX(double dX) const;
    int MapZ(double dZ) const;

    // The index's rectangle, the cell's rectangle widened by REACH (hull
    // regions must lie within it), the fine cell side and counts.
    double m_dMinX = 0.0, m_dMinZ = 0.0, m_dMaxX = 0.0, m_dMaxZ = 0.0;
    double m_dReachMinX = 0.0, m_dReachMinZ = 0.0, m_dReachMaxX = 0.0, m_dReachMaxZ = 0.0;
    double m_dSide = 1.0;
    int m_iCountX = 0;
    int m_iCountZ = 0;
    int m_iTriangles = 0;
    // Fine cell (i, j) lists m_kPositions[m_kOffsets[k] .. m_kOffsets[k + 1]),
    // k = i + j * count x.
    std::vector<uint32_t> m_kOffsets;
    std::vector<uint16_t> m_kPositions;
    // The highest vertex of each fine cell's triangles.
    std::vector<float> m_kTops;
};

}  // namespace Collision
