// Which triangles a query may skip is decided here; the queries themselves
// still test the candidates in the cell's list order with the same line test
// and hull clip, so nothing of the ride contract changes as long as no
// triangle that can answer is ever left out.
#include "bx/physics/collision/FineCells.h"

#include <algorithm>
#include <cmath>

#include "bx/physics/collision/PolySoup.h"

namespace Collision {

namespace {

// The rounding of the line test's three products, relative to
// |X - P| |Y - P| (at most 4.01 * 2^-24 for a vertical line), with room to
// spare; and an absolute floor for products near underflow.
constexpr double kRelativeRounding = 1e-5;
constexpr double kAbsoluteRounding = 1e-30;
constexpr double kMaxCoordinate = 1e7;
constexpr int kMaxCount = 64;
constexpr int kMaxSide = 16;

struct Point2
{
    double x, z;
};

double Cross(const Point2& rkU, const Point2& rkV)
{
    return rkU.x * rkV.z - rkU.z * rkV.x;
}

double Distance(const Point2& rkP, const Point2& rkQ)
{
    return std::hypot(rkQ.x - rkP.x, rkQ.z - rkP.z);
}

// How far outside a triangle's ground shadow a vertical line through a
// point at most dReach from every vertex must pass for the line test to fail
// whatever the line's direction; infinity for triangles too thin to tell.
//
// The test computes, for each edge XY, a product whose sign is that of
// G = (X - P) x (Y - P) once |G| exceeds its rounding, at most
// kRelativeRounding * |X - P| |Y - P| <= noise. For P at distance d from the
// triangle, the three G sum to twice its signed area S: one has the sign of
// S and a size of at least 2|S|/3; the edges at P's nearest point of the
// triangle give one of the other sign and a size of at least
// h d sin(a/2) >= h d sin(a)/2, with h the smallest altitude and a that
// vertex's angle. When both exceed the noise, two of the three products
// have opposite signs for either direction of the line, and it misses.
double LineMargin(const Point2& rkA, const Point2& rkB, const Point2& rkC, double dReach)
{
    const double dNoise = kRelativeRounding * dReach * dReach + kAbsoluteRounding;
    const double dTwiceArea = std::fabs(Cross(Point2{rkB.x - rkA.x, rkB.z - rkA.z}, Point2{rkC.x - rkA.x, rkC.z - rkA.z}));
    const double dAB = Distance(rkA, rkB), dBC = Distance(rkB, rkC), dCA = Distance(rkC, rkA);
    const double dLongest = std::max({dAB, dBC, dCA});
    if (!(dTwiceArea / 3.0 > 2.0 * dNoise) || !(dLongest > 0.0))
        return INFINITY;
    const double dAltitude = dTwiceArea / dLongest;
    const double dHalfSine =
        std::min({dTwiceArea / (dAB * dCA), dTwiceArea / (dAB * dBC), dTwiceArea / (dBC * dCA)}) / 2.0;
    const double dMargin = 2.0 * dNoise / (dAltitude * dHalfSine);
    return std::isfinite(dMargin) ? dMargin : INFINITY;
}

}  // namespace

int FineCells::MapX(double dX) const
{
    const double dCell = std::floor((dX - m_dMinX) / m_dSide);
    return dCell < 0.0 ? 0 : dCell > m_iCountX - 1 ? m_iCountX - 1 : static_cast<int>(dCell);
}

int FineCells::MapZ(double dZ) const
{
    const double dCell = std::floor((dZ - m_dMinZ) / m_dSide);
    return dCell < 0.0 ? 0 : dCell > m_iCountZ - 1 ? m_iCountZ - 1 : static_cast<int>(dCell);
}

void FineCells::Build(const PolySoup& rkSoup, const std::vector<unsigned int>& rkTriangles, const Rectangle& rkCell)
{
    for (const double dCoarsening : {1.0, 2.0, 4.0})
    {
        if (BuildWith(rkSoup, rkTriangles, rkCell, dCoarsening))
            return;
    }
}

bool FineCells::BuildWith(const PolySoup& rkSoup, const std::vector<unsigned int>& rkTriangles, const Rectangle& rkCell,
                          double dCoarsening)
{
    m_kOffsets.clear();
    m_kPositions.clear();
    m_kTops.clear();
    const int iQuantity = static_cast<int>(rkTriangles.size());
    if (iQuantity < MIN_TRIANGLES || iQuantity > 65535)
        return true;

    // The cell and its triangles' shadow, cut at REACH beyond the cell.
    const double dMinX = rkCell.m_fMinX, dMinZ = rkCell.m_fMinZ, dMaxX = rkCell.m_fMaxX, dMaxZ = rkCell.m_fMaxZ;
    const double dSpan = std::max(dMaxX - dMinX, dMaxZ - dMinZ);
    double dBoxMinX = dMinX, dBoxMinZ = dMinZ, dBoxMaxX = dMaxX, dBoxMaxZ = dMaxZ;
    const Triangle* akTriangle = rkSoup.GetTriangles();
    for (const unsigned int t : rkTriangles)
    {
        const BoundingBox& rkBox = akTriangle[t].m_kBox;
        dBoxMinX = std::min(dBoxMinX, static_cast<double>(rkBox.m_kMin.X()));
        dBoxMinZ = std::min(dBoxMinZ, static_cast<double>(rkBox.m_kMin.Z()));
        dBoxMaxX = std::max(dBoxMaxX, static_cast<double>(rkBox.m_kMax.X()));
        dBoxMaxZ = std::max(dBoxMaxZ, static_cast<double>(rkBox.m_kMax.Z()));
    }
    const double dLargest = std::max({std::fabs(dBoxMinX), std::fabs(dBoxMinZ), std::fabs(dBoxMaxX),
                                      std::fabs(dBoxMaxZ)});
    if (!(dSpan > 0.0) || !(dLargest < kMaxCoordinate))
        return true;
    m_dReachMinX = dMinX - REACH;
    m_dReachMinZ = dMinZ - REACH;
    m_dReachMaxX = dMaxX + REACH;
    m_dReachMaxZ = dMaxZ + REACH;
    m_dMinX = std::max(dBoxMinX, m_dReachMinX);
    m_dMinZ = std::max(dBoxMinZ, m_dReachMinZ);
    m_dMaxX = std::min(dBoxMaxX, m_dReachMaxX);
    m_dMaxZ = std::min(dBoxMaxZ, m_dReachMaxZ);
    // Every point of the index and every vertex lie in the shadow's box.
    const double dReach = std::hypot(dBoxMaxX - dBoxMinX, dBoxMaxZ - dBoxMinZ);

    // About one fine cell side per triangle of a cell side's row, coarser
    // when that would list the triangles too often (big ones).
    const int iSide = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(iQuantity)))), 2, kMaxSide);
    m_dSide = dSpan / iSide * dCoarsening;
    const double dWidth = m_dMaxX - m_dMinX, dDepth = m_dMaxZ - m_dMinZ;
    m_dSide = std::max({m_dSide, dWidth / kMaxCount, dDepth / kMaxCount});
    m_iCountX = std::clamp(static_cast<int>(std::ceil(dWidth / m_dSide)), 1, kMaxCount);
    m_iCountZ = std::clamp(static_cast<int>(std::ceil(dDepth / m_dSide)), 1, kMaxCount);
    m_iTriangles = iQuantity;

    // Each triangle's range of fine cells, then the lists in list order.
    const Wm3::Vector3f* akVertex = rkSoup.GetVertices();
    std::vector<int> kRanges(static_cast<size_t>(iQuantity) * 4);
    std::vector<uint32_t> kCounts(static_cast<size_t>(m_iCountX * m_iCountZ) + 1, 0);
    long long llEntries = 0;
    for (int p = 0; p < iQuantity; ++p)
    {
        const Triangle& rkTriangle = akTriangle[rkTriangles[static_cast<size_t>(p)]];
        Point2 akCorner[3];
        for (int i = 0; i < 3; ++i)
        {
            const Wm3::Vector3f& rkV = akVertex[rkTriangle.m_auiIndex[i]];
            akCorner[i] = Point2{rkV.X(), rkV.Z()};
        }
        const double dMargin = LineMargin(akCorner[0], akCorner[1], akCorner[2], dReach);
        int* aiRange = &kRanges[static_cast<size_t>(p) * 4];
        if (std::isfinite(dMargin))
        {
            // A hair wider than the margin, against the rounding of the sums.
            const double dPad = dMargin + 1e-9 * (1.0 + dLargest);
            aiRange[0] = MapX(rkTriangle.m_kBox.m_kMin.X() - dPad);
            aiRange[1] = MapZ(rkTriangle.m_kBox.m_kMin.Z() - dPad);
            aiRange[2] = MapX(rkTriangle.m_kBox.m_kMax.X() + dPad);
            aiRange[3] = MapZ(rkTriangle.m_kBox.m_kMax.Z() + dPad);
        }
        else
        {
            aiRange[0] = aiRange[1] = 0;
            aiRange[2] = m_iCountX - 1;
            aiRange[3] = m_iCountZ - 1;
        }
        llEntries += static_cast<long long>(aiRange[2] - aiRange[0] + 1) * (aiRange[3] - aiRange[1] + 1);
    }
    // An index that would hold many times the list (a cell full of slivers,
    // which go everywhere) would save little and cost much: none then.
    if (llEntries > MAX_ENTRIES_PER_TRIANGLE * iQuantity + 1024)
        return false;
    for (int p = 0; p < iQuantity; ++p)
    {
        const int* aiRange = &kRanges[static_cast<size_t>(p) * 4];
        for (int j = aiRange[1]; j <= aiRange[3]; ++j)
        {
            for (int i = aiRange[0]; i <= aiRange[2]; ++i)
                ++kCounts[static_cast<size_t>(i + j * m_iCountX) + 1];
        }
    }
    for (size_t k = 1; k < kCounts.size(); ++k)
        kCounts[k] += kCounts[k - 1];
    m_kOffsets = kCounts;
    m_kPositions.resize(m_kOffsets.back());
    m_kTops.assign(static_cast<size_t>(m_iCountX * m_iCountZ), -INFINITY);
    for (int p = 0; p < iQuantity; ++p)
    {
        const int* aiRange = &kRanges[static_cast<size_t>(p) * 4];
        const float fTop = akTriangle[rkTriangles[static_cast<size_t>(p)]].m_kBox.m_kMax.Y();
        for (int j = aiRange[1]; j <= aiRange[3]; ++j)
        {
            for (int i = aiRange[0]; i <= aiRange[2]; ++i)
            {
                const size_t k = static_cast<size_t>(i + j * m_iCountX);
                m_kPositions[kCounts[k]++] = static_cast<uint16_t>(p);
                m_kTops[k] = std::max(m_kTops[k], fTop);
            }
        }
    }
    return true;
}

bool FineCells::LineCandidates(float fX, float fZ, const uint16_t*& rpusPositions, int& riQuantity) const
{
    const double dX = fX, dZ = fZ;
    if (m_kOffsets.empty() || !(dX >= m_dMinX && dX <= m_dMaxX && dZ >= m_dMinZ && dZ <= m_dMaxZ))
        return false;
    const size_t k = static_cast<size_t>(MapX(dX) + MapZ(dZ) * m_iCountX);
    rpusPositions = m_kPositions.data() + m_kOffsets[k];
    riQuantity = static_cast<int>(m_kOffsets[k + 1] - m_kOffsets[k]);
    return true;
}

bool FineCells::MarkRegion(double dMinX, double dMinZ, double dMaxX, double dMaxZ, double dMinY,
                           std::vector<uint64_t>& rkMarks) const
{
    if (m_kOffsets.empty() || !(dMinX >= m_dReachMinX && dMinZ >= m_dReachMinZ && dMaxX <= m_dReachMaxX &&
                                dMaxZ <= m_dReachMaxZ && dMinX <= dMaxX && dMinZ <= dMaxZ))
    {
        return false;
    }
    rkMarks.assign(static_cast<size_t>(m_iTriangles + 63) / 64, 0);
    // No triangle's shadow lies outside the index within the reach.
    if (dMaxX < m_dMinX || dMinX > m_dMaxX || dMaxZ < m_dMinZ || dMinZ > m_dMaxZ)
        return true;
    const int iMinI = MapX(dMinX), iMaxI = MapX(dMaxX), iMinJ = MapZ(dMinZ), iMaxJ = MapZ(dMaxZ);
    for (int j = iMinJ; j <= iMaxJ; ++j)
    {
        for (int i = iMinI; i <= iMaxI; ++i)
        {
            const size_t k = static_cast<size_t>(i + j * m_iCountX);
            if (m_kTops[k] < dMinY)
                continue;
            for (uint32_t e = m_kOffsets[k]; e < m_kOffsets[k + 1]; ++e)
                rkMarks[m_kPositions[e] >> 6] |= uint64_t{1} << (m_kPositions[e] & 63);
        }
    }
    return true;
}

int FineCells::GetMemoryUsed() const
{
    return static_cast<int>(m_kOffsets.capacity() * sizeof(uint32_t) + m_kPositions.capacity() * sizeof(uint16_t) +
                            m_kTops.capacity() * sizeof(float));
}

}  // namespace Collision
