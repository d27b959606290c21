/*
 * Rasterises the track's ground plan into a one-channel image and derives a second image of
 * distances from it. MakeMapFrame comes first, as its frame fixes the size and origin of the pixel
 * grid. DrawTrackArea fills one quad for each stretch between neighbouring centre-line points.
 * MeasureDistanceToTrack then needs only that finished image, and its result has the same size.
 */
#include "tools/demo/TrackAreaMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kMargin = 20.0;
constexpr double kSpare = 0.5;

// Whether (x, z) lies in the convex quad a, b, c, d (corners in order, either
// turning sense).
bool InQuad(const Wm3::Vector3d* akCorner, double dX, double dZ)
{
    int iPositive = 0, iNegative = 0;
    for (int k = 0; k < 4; ++k)
    {
        const Wm3::Vector3d& rkP = akCorner[k];
        const Wm3::Vector3d& rkQ = akCorner[(k + 1) % 4];
        const double dCross = (rkQ.X() - rkP.X()) * (dZ - rkP.Z()) - (rkQ.Z() - rkP.Z()) * (dX - rkP.X());
        iPositive += dCross > 0.0 ? 1 : 0;
        iNegative += dCross < 0.0 ? 1 : 0;
    }
    // A point is inside when no two edges see it on opposite sides. On an edge the product is zero
    // and counts for neither, so neighbouring quads leave no seam between them.
    return iPositive == 0 || iNegative == 0;
}

}  // namespace

MapFrame MakeMapFrame(const TrackLayout& rkLayout)
{
    double dMinX, dMinZ, dMaxX, dMaxZ;
    rkLayout.GetExtent(dMinX, dMinZ, dMaxX, dMaxZ);
    // Rounding goes outwards, so the margin never shrinks: an extent of -3.2 to 47.5 gives -24 to
    // 68, a width of 92.
    const int iX0 = static_cast<int>(std::floor(dMinX - kMargin));
    const int iZ0 = static_cast<int>(std::floor(dMinZ - kMargin));
    const int iX1 = static_cast<int>(std::ceil(dMaxX + kMargin));
    const int iZ1 = static_cast<int>(std::ceil(dMaxZ + kMargin));
    return MapFrame{iX0, iZ0, iX1 - iX0, iZ1 - iZ0};
}

Image DrawTrackArea(const TrackLayout& rkLayout, const MapFrame& rkFrame)
{
    Image kImage(rkFrame.m_iWidth, rkFrame.m_iHeight, 1);
    const double dHalf = TrackLayout::HALF_WIDTH + kSpare;
    const int iPoints = static_cast<int>(rkLayout.GetPoints().size());
    for (int i = 0; i + 1 < iPoints; ++i)
    {
        const Wm3::Vector3d akCorner[4] = {rkLayout.GetOffsetPoint(i, -dHalf), rkLayout.GetOffsetPoint(i + 1, -dHalf),
                                           rkLayout.GetOffsetPoint(i + 1, dHalf), rkLayout.GetOffsetPoint(i, dHalf)};
        double dMinX = akCorner[0].X(), dMaxX = dMinX, dMinZ = akCorner[0].Z(), dMaxZ = dMinZ;
        for (const Wm3::Vector3d& rkCorner : akCorner)
        {
            dMinX = std::min(dMinX, rkCorner.X());
            dMaxX = std::max(dMaxX, rkCorner.X());
            dMinZ = std::min(dMinZ, rkCorner.Z());
            dMaxZ = std::max(dMaxZ, rkCorner.Z());
        }
        // The quad's bounding box, clipped to the image so that GetPixel stays in range. Floor,
        // unlike a plain cast, also rounds down for negative coordinates.
        const int iC0 = std::max(0, static_cast<int>(std::floor(dMinX)) - rkFrame.m_iX0);
        const int iC1 = std::min(rkFrame.m_iWidth - 1, static_cast<int>(std::floor(dMaxX)) - rkFrame.m_iX0);
        const int iR0 = std::max(0, static_cast<int>(std::floor(dMinZ)) - rkFrame.m_iZ0);
        const int iR1 = std::min(rkFrame.m_iHeight - 1, static_cast<int>(std::floor(dMaxZ)) - rkFrame.m_iZ0);
        for (int r = iR0; r <= iR1; ++r)
        {
            for (int c = iC0; c <= iC1; ++c)
            {
                // Tests the pixel's centre. Pixels are only ever set, so overlapping quads in
                // bends do no harm.
                if (InQuad(akCorner, rkFrame.m_iX0 + c + 0.5, rkFrame.m_iZ0 + r + 0.5))
                    *kImage.GetPixel(c, r) = 255;
            }
        }
    }
    return kImage;
}

Image MeasureDistanceToTrack(const Image& rkTrackArea)
{
    // Two passes of a 3-4 chamfer over distances in thirds of a pixel.
    const int iWidth = rkTrackArea.m_iWidth;
    const int iHeight = rkTrackArea.m_iHeight;
    // The cap in thirds of a pixel; with no track pixel at all, the result is 255 everywhere.
    const int iFar = 3 * 255;
    std::vector<int> kDistance(rkTrackArea.m_kBytes.size());
    for (size_t i = 0; i < kDistance.size(); ++i)
        kDistance[i] = rkTrackArea.m_kBytes[i] >= 128 ? 0 : iFar;
    auto At = [&](int c, int r) -> int& { return kDistance[static_cast<size_t>(r) * static_cast<size_t>(iWidth) + static_cast<size_t>(c)]; };
    auto Relax = [&](int c, int r, int dc, int dr, int iCost) {
        const int c2 = c + dc, r2 = r + dr;
        if (c2 >= 0 && c2 < iWidth && r2 >= 0 && r2 < iHeight)
            At(c, r) = std::min(At(c, r), At(c2, r2) + iCost);
    };
    // Looks only at neighbours this scan has already visited, so distances spread right and down
    // within one pass. The second pass runs backwards with the mirrored neighbours and needs the
    // first one's values.
    for (int r = 0; r < iHeight; ++r)
    {
        for (int c = 0; c < iWidth; ++c)
        {
            Relax(c, r, -1, 0, 3);
            Relax(c, r, 0, -1, 3);
            Relax(c, r, -1, -1, 4);
            Relax(c, r, 1, -1, 4);
        }
    }
    for (int r = iHeight - 1; r >= 0; --r)
    {
        for (int c = iWidth - 1; c >= 0; --c)
        {
            Relax(c, r, 1, 0, 3);
            Relax(c, r, 0, 1, 3);
            Relax(c, r, 1, 1, 4);
            Relax(c, r, -1, 1, 4);
        }
    }
    Image kImage(iWidth, iHeight, 1);
    // Back to whole pixels, rounded down: three diagonal steps cost 12 and give 4.
    for (size_t i = 0; i < kDistance.size(); ++i)
        kImage.m_kBytes[i] = static_cast<unsigned char>(std::min(255, kDistance[i] / 3));
    return kImage;
}
