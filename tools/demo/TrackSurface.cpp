#include "tools/demo/TrackSurface.h"

#include <vector>

namespace {

constexpr double kWallFooting = 0.3;
// A wall's top stands this much nearer the road than its foot. The collision
// grid files a triangle by its shadow on the ground, and a truly upright
// wall quad's triangles cast shadows of two points, which file nowhere; the
// lean gives every wall triangle a shadow, and its face looks slightly down,
// so no wheel ray ever takes it for ground.
constexpr double kWallLean = 0.1;

const Wm3::Vector3d kUp(0.0, 1.0, 0.0);

// Rows of vertices at the lateral offsets, one row per layout point, and on
// each segment a quad between each pair of neighbouring columns except the
// pair starting at column iGap (-1: none). The road takes its stretch's
// surface, the rest is grass.
void AddStrips(TriangleSet& rkSet, const TrackLayout& rkLayout, const std::vector<double>& rkOffsets, bool bRoad,
               int iGap)
{
    const int iPoints = static_cast<int>(rkLayout.GetPoints().size());
    const int iColumns = static_cast<int>(rkOffsets.size());
    std::vector<int> kPrevious, kRow(static_cast<size_t>(iColumns));
    for (int i = 0; i < iPoints; ++i)
    {
        for (int c = 0; c < iColumns; ++c)
            kRow[static_cast<size_t>(c)] = rkSet.AddVertex(rkLayout.GetOffsetPoint(i, rkOffsets[static_cast<size_t>(c)]));
        if (i > 0)
        {
            const Surface eSurface = bRoad ? rkLayout.GetRoadSurface(i - 1) : Surface::GRASS;
            for (int c = 0; c + 1 < iColumns; ++c)
            {
                const size_t a = static_cast<size_t>(c);
                if (c != iGap)
                    rkSet.AddQuad(kPrevious[a], kRow[a], kRow[a + 1], kPrevious[a + 1], kUp, eSurface);
            }
        }
        kPrevious = kRow;
    }
}

// The two walls at the track's edges, from below the ground to the wall
// height and leaning towards the road, facing the centre line; segment by
// segment, the side -x first.
void AddWalls(TriangleSet& rkSet, const TrackLayout& rkLayout)
{
    const int iPoints = static_cast<int>(rkLayout.GetPoints().size());
    const double adOffset[2] = {-TrackLayout::HALF_WIDTH, TrackLayout::HALF_WIDTH};
    int aiFoot[2] = {}, aiTop[2] = {};
    for (int i = 0; i < iPoints; ++i)
    {
        for (int w = 0; w < 2; ++w)
        {
            const double dInwards = adOffset[w] > 0.0 ? -kWallLean : kWallLean;
            const int iFoot = rkSet.AddVertex(rkLayout.GetOffsetPoint(i, adOffset[w]) - kUp * kWallFooting);
            const int iTop =
                rkSet.AddVertex(rkLayout.GetOffsetPoint(i, adOffset[w] + dInwards) + kUp * TrackLayout::WALL_HEIGHT);
            if (i > 0)
            {
                const Wm3::Vector3d kInwards = rkLayout.GetPoints()[static_cast<size_t>(i)].m_kSide * (w == 0 ? 1.0 : -1.0);
                rkSet.AddQuad(aiFoot[w], aiTop[w], iTop, iFoot, kInwards, Surface::WALL);
            }
            aiFoot[w] = iFoot;
            aiTop[w] = iTop;
        }
    }
}

}  // namespace

TrackSurface BuildTrackSurface(const TrackLayout& rkLayout)
{
    const double dRoad = TrackLayout::ROAD_HALF_WIDTH;
    const double dEdge = TrackLayout::HALF_WIDTH;
    TrackSurface kSurface;
    AddStrips(kSurface.m_kRoad, rkLayout, {-dRoad, 0.0, dRoad}, true, -1);
    AddStrips(kSurface.m_kVerges, rkLayout, {-dEdge, -dRoad, dRoad, dEdge}, false, 1);
    AddWalls(kSurface.m_kWalls, rkLayout);
    return kSurface;
}
