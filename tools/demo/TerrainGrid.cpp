/*
 * Samples a height at each corner of a square grid, keeps the vertex indices row by row, and then
 * joins neighbouring corners into quads that share those vertices.
 */
#include "tools/demo/TerrainGrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kCell = 10;
constexpr int kBorder = 100;
constexpr double kBelowTrack = 1.5;
constexpr double kRise = 0.05;

double TerrainHeight(const TrackLayout& rkLayout, double dX, double dZ)
{
    // Negative means no point seen yet; a squared distance never is.
    double dBest = -1.0;
    double dHeight = 0.0;
    for (const TrackLayout::Point& rkPoint : rkLayout.GetPoints())
    {
        const double dDX = rkPoint.m_kPosition.X() - dX;
        const double dDZ = rkPoint.m_kPosition.Z() - dZ;
        const double dSquared = dDX * dDX + dDZ * dDZ;
        if (dBest < 0.0 || dSquared < dBest)
        {
            dBest = dSquared;
            dHeight = rkPoint.m_kPosition.Y();
        }
    }
    // Zero up to the wall, so the ground stays flat there. A corner 20 m beyond it rises 20 * 0.05
    // = 1 m and lies 0.5 m below the nearest point.
    const double dBeyond = std::max(0.0, std::sqrt(dBest) - TrackLayout::HALF_WIDTH);
    return dHeight - kBelowTrack + kRise * dBeyond;
}

}  // namespace

TriangleSet BuildTerrain(const TrackLayout& rkLayout, const MapFrame& rkFrame)
{
    const int iX0 = rkFrame.m_iX0 - kBorder;
    const int iZ0 = rkFrame.m_iZ0 - kBorder;
    // Rounds up so the grid covers the far edge: a width of 45 gives (45 + 200 + 9) / 10 = 25
    // columns, 250 m for the 245 needed.
    const int iColumns = (rkFrame.m_iWidth + 2 * kBorder + kCell - 1) / kCell;
    const int iRows = (rkFrame.m_iHeight + 2 * kBorder + kCell - 1) / kCell;
    TriangleSet kTerrain;
    std::vector<int> kIndex(static_cast<size_t>((iColumns + 1) * (iRows + 1)));
    for (int r = 0; r <= iRows; ++r)
    {
        for (int c = 0; c <= iColumns; ++c)
        {
            const double dX = iX0 + c * kCell;
            const double dZ = iZ0 + r * kCell;
            kIndex[static_cast<size_t>(r * (iColumns + 1) + c)] =
                kTerrain.AddVertex(Wm3::Vector3d(dX, TerrainHeight(rkLayout, dX, dZ), dZ));
        }
    }
    const Wm3::Vector3d kUp(0.0, 1.0, 0.0);
    for (int r = 0; r < iRows; ++r)
    {
        for (int c = 0; c < iColumns; ++c)
        {
            const size_t a = static_cast<size_t>(r * (iColumns + 1) + c);
            const size_t b = a + static_cast<size_t>(iColumns + 1);
            kTerrain.AddQuad(kIndex[a], kIndex[b], kIndex[b + 1], kIndex[a + 1], kUp, Surface::GRASS);
        }
    }
    return kTerrain;
}
