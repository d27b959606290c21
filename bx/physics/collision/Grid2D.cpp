// The arithmetic and the order of operations in this file are part of the
// ride contract: the cells a triangle is filed in, the order cells are
// walked in and the strict comparisons between their answers decide which
// hit a segment query reports.
// Stored rides re-simulate to the same times only while it stays as it is:
// single precision throughout, no unordered container, no order taken from
// pointer values.
#include "bx/physics/collision/Grid2D.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/log/Log.h"
#include "bx/physics/collision/Grid2DBuild.h"
#include "bx/physics/collision/Object.h"
#include "bx/physics/collision/PolySoup.h"
#include "bx/physics/collision/RaySegmentInfo.h"
#include "bx/physics/collision/TriangleOverlap2D.h"
#include "platform/wm3/math/Math.h"

namespace Collision {

// Divides the ground plane into coarse outer cells and, where outline boxes lie, blocks of fine
// inner cells, then finds segment hits by walking both levels. Build lays out the cells and must
// come before InsertStatic, which files a soup's triangles in the inner cells; Build and Clear
// both drop that soup again. Moving objects are not stored here: InsertDynamic gives each object
// the inner cells under its world box. SegmentQuery walks the outer cells, each of which walks its
// own inner cells, and keeps the smallest fraction. All inner cells live in one array that the
// outer cells point into.
const Wm3::Rtti Grid2D::TYPE("Collision.Grid2D", &SpatialInterface::TYPE);

namespace {

// The fraction an outer walk over several cells starts from. An answer counts only when strictly
// below it.
constexpr float kNoHitFraction = 1.05f;

// The largest subdivision whose square still fits MAX_INNER_CELLS.
constexpr int kMaxSubdivision = 4096;
static_assert(static_cast<long long>(kMaxSubdivision) * kMaxSubdivision <= Grid2D::MAX_INNER_CELLS);

bool IsFiniteRectangle(const Rectangle& rkRectangle)
{
    return std::isfinite(rkRectangle.m_fMinX) && std::isfinite(rkRectangle.m_fMinZ) &&
           std::isfinite(rkRectangle.m_fMaxX) && std::isfinite(rkRectangle.m_fMaxZ);
}

// Drops the height: filing looks at x and z only, so a box far above or below a cell still maps to
// it.
Rectangle GroundRectangle(const BoundingBox& rkBox)
{
    return Rectangle{rkBox.m_kMin.X(), rkBox.m_kMin.Z(), rkBox.m_kMax.X(), rkBox.m_kMax.Z()};
}

}  // namespace

Grid2D::Grid2D()
    : m_kRectangle{0.0f, 0.0f, 0.0f, 0.0f}, m_kOuterSpace{0.0f, 0.0f, 0.0f, 0, 0}, m_iInnerQuantity(0),
      m_pkSoup(nullptr), m_bFineCells(false)
{
}

Grid2D::~Grid2D() = default;

const Wm3::Rtti& Grid2D::GetType() const
{
    return TYPE;
}

// Back to the state after construction. Inner cells handed to objects by InsertDynamic die with
// the array, so every such object must be filed again once a new grid is built.
void Grid2D::Clear()
{
    m_kOuter.clear();
    m_akInner.reset();
    m_iInnerQuantity = 0;
    m_pkSoup = nullptr;
    m_bFineCells = false;
    m_kRectangle = Rectangle{0.0f, 0.0f, 0.0f, 0.0f};
    m_kOuterSpace = CellSpace{0.0f, 0.0f, 0.0f, 0, 0};
}

// Clears first and stores nothing until every check has passed, so a failed build leaves an empty
// grid, not the previous one. The new grid holds no triangles until InsertStatic is called.
bool Grid2D::Build(const SpatialBuild& rkBuild)
{
    Clear();
    if (!rkBuild.IsDerived(Grid2DBuild::TYPE))
    {
        Wm3::LogError("Collision.Grid2D: cannot build from parameters of type %s", rkBuild.GetType().GetName());
        return false;
    }
    const Grid2DBuild& rkGridBuild = static_cast<const Grid2DBuild&>(rkBuild);
    const float fCellSize = rkGridBuild.GetCellSize();
    const int iSubdivision = rkGridBuild.GetSubdivision();
    const Wm3::TArray<BoundingBox>& rkOutline = rkGridBuild.GetOutline();
    const Rectangle& rkBounds = rkGridBuild.GetRectangle();

    // Written as a negated condition so that NaN is refused along with zero, negative and infinite
    // sizes.
    if (!(std::isfinite(fCellSize) && fCellSize > 0.0f))
    {
        Wm3::LogError("Collision.Grid2D: cannot build with the cell size %g", static_cast<double>(fCellSize));
        return false;
    }
    if (iSubdivision < 1 || iSubdivision > kMaxSubdivision)
    {
        Wm3::LogError("Collision.Grid2D: cannot build with the subdivision %d (1 to %d)", iSubdivision,
                      kMaxSubdivision);
        return false;
    }
    if (rkOutline.GetQuantity() == 0)
    {
        Wm3::LogError("Collision.Grid2D: cannot build without outline boxes");
        return false;
    }
    for (int i = 0; i < rkOutline.GetQuantity(); ++i)
    {
        if (!IsFinite(rkOutline[i].m_kMin) || !IsFinite(rkOutline[i].m_kMax))
        {
            Wm3::LogError("Collision.Grid2D: cannot build: outline box %d is not finite", i);
            return false;
        }
    }

    // Counts are rounded up to whole outer cells. With cell size 2 and subdivision 4 an outer cell
    // is 8 wide, so bounds from 0 to 20 give ceil(2.5) = 3 of them.
    const float fOuterSize = static_cast<float>(iSubdivision) * fCellSize;
    const float fWidth = Wm3::Mathf::Ceil((rkBounds.m_fMaxX - rkBounds.m_fMinX) / fOuterSize);
    const float fHeight = Wm3::Mathf::Ceil((rkBounds.m_fMaxZ - rkBounds.m_fMinZ) / fOuterSize);
    if (!IsFiniteRectangle(rkBounds) || !std::isfinite(fOuterSize) || !(fWidth >= 1.0f && fHeight >= 1.0f))
    {
        Wm3::LogError("Collision.Grid2D: the rectangle (%g, %g) to (%g, %g) gives no outer cell of size %g",
                      static_cast<double>(rkBounds.m_fMinX), static_cast<double>(rkBounds.m_fMinZ),
                      static_cast<double>(rkBounds.m_fMaxX), static_cast<double>(rkBounds.m_fMaxZ),
                      static_cast<double>(fOuterSize));
        return false;
    }
    // Compared in double before the casts below, since converting a float too large for int is
    // undefined. Both counts are at least 1 here, so a product within the limit also bounds each
    // of them; an infinite count is refused here too.
    if (static_cast<double>(fWidth) * static_cast<double>(fHeight) > MAX_OUTER_CELLS)
    {
        Wm3::LogError("Collision.Grid2D: %g x %g outer cells are more than %d", static_cast<double>(fWidth),
                      static_cast<double>(fHeight), MAX_OUTER_CELLS);
        return false;
    }

    const int iWidth = static_cast<int>(fWidth);
    const int iHeight = static_cast<int>(fHeight);
    const CellSpace kOuterSpace{rkBounds.m_fMinX, rkBounds.m_fMinZ, fOuterSize, iWidth, iHeight};

    // One flag per outer cell. Boxes may overlap, and a flag set twice still counts once in the
    // sum below.
    std::vector<unsigned char> kMarked(static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight), 0);
    for (int i = 0; i < rkOutline.GetQuantity(); ++i)
    {
        int iMinX, iMinZ, iMaxX, iMaxZ;
        kOuterSpace.MapRectangle(GroundRectangle(rkOutline[i]), iMinX, iMinZ, iMaxX, iMaxZ);
        for (int z = iMinZ; z <= iMaxZ; ++z)
        {
            for (int x = iMinX; x <= iMaxX; ++x)
                kMarked[static_cast<size_t>(x + z * iWidth)] = 1;
        }
    }
    long long llMarked = 0;
    for (const unsigned char ucMarked : kMarked)
        llMarked += ucMarked;
    // 64-bit, because the product can pass the int range before it is checked: 200 marked cells at
    // subdivision 4096 would be 3,355,443,200 inner cells.
    const long long llBlock = static_cast<long long>(iSubdivision) * iSubdivision;
    if (llMarked * llBlock > MAX_INNER_CELLS)
    {
        Wm3::LogError("Collision.Grid2D: %lld outer cells of %lld inner cells each are more than %d inner cells",
                      llMarked, llBlock, MAX_INNER_CELLS);
        return false;
    }

    m_kOuterSpace = kOuterSpace;
    m_bFineCells = rkGridBuild.GetFineCells();
    // The stored rectangle ends on whole outer cells, so it can reach past the requested maximum:
    // bounds of 0 to 20 with outer size 8 become 0 to 24.
    m_kRectangle = Rectangle{rkBounds.m_fMinX, rkBounds.m_fMinZ,
                             rkBounds.m_fMinX + static_cast<float>(iWidth) * fOuterSize,
                             rkBounds.m_fMinZ + static_cast<float>(iHeight) * fOuterSize};
    m_kOuter.resize(kMarked.size());
    m_iInnerQuantity = static_cast<int>(llMarked * llBlock);
    // A single allocation for all marked cells. When no box marks a cell, the grid still has outer
    // cells but none of them can hold or answer anything.
    m_akInner.reset(m_iInnerQuantity > 0 ? new InnerCell2D[static_cast<size_t>(m_iInnerQuantity)] : nullptr);

    InnerCell2D* pkNextBlock = m_akInner.get();
    for (int z = 0; z < iHeight; ++z)
    {
        for (int x = 0; x < iWidth; ++x)
        {
            OuterCell2D& rkCell = m_kOuter[static_cast<size_t>(x + z * iWidth)];
            const float fMinX = m_kRectangle.m_fMinX + static_cast<float>(x) * fOuterSize;
            const float fMinZ = m_kRectangle.m_fMinZ + static_cast<float>(z) * fOuterSize;
            rkCell.m_kRectangle = Rectangle{fMinX, fMinZ, fMinX + fOuterSize, fMinZ + fOuterSize};
            rkCell.m_kInnerSpace = CellSpace{fMinX, fMinZ, fCellSize, iSubdivision, iSubdivision};
            // An unmarked cell gets its rectangle but no block. Filing and queries test m_akInner
            // for null and pass over such cells.
            if (!kMarked[static_cast<size_t>(x + z * iWidth)])
                continue;
            // Blocks are handed out in row order of the marked cells. With subdivision 4 a block
            // is 16 cells, so the third marked cell owns inner cells 32 to 47, and its cell (1, 2)
            // is number 1 + 2 * 4 = 9 of the block.
            rkCell.m_akInner = pkNextBlock;
            pkNextBlock += llBlock;
            for (int j = 0; j < iSubdivision; ++j)
            {
                for (int i = 0; i < iSubdivision; ++i)
                {
                    const float fInnerMinX = fMinX + static_cast<float>(i) * fCellSize;
                    const float fInnerMinZ = fMinZ + static_cast<float>(j) * fCellSize;
                    rkCell.m_akInner[i + j * iSubdivision].SetRectangle(
                        Rectangle{fInnerMinX, fInnerMinZ, fInnerMinX + fCellSize, fInnerMinZ + fCellSize});
                }
            }
        }
    }
    return true;
}

// Takes one soup per build; a second one, even the same again, is refused until Clear or Build.
// The soup is kept by pointer and not owned, so it must outlive its use in the grid. On a grid
// without cells the soup is noted, nothing is filed and the result is still true.
bool Grid2D::InsertStatic(const PolySoup* pkSoup)
{
    if (!pkSoup)
    {
        Wm3::LogError("Collision.Grid2D: no soup to file");
        return false;
    }
    if (m_pkSoup)
    {
        Wm3::LogError("Collision.Grid2D: soup \"%s\" not filed: the grid holds the triangles of soup \"%s\"",
                      static_cast<const char*>(pkSoup->GetName()), static_cast<const char*>(m_pkSoup->GetName()));
        return false;
    }
    m_pkSoup = pkSoup;

    const Wm3::Vector3f* akVertex = pkSoup->GetVertices();
    const Triangle* akTriangle = pkSoup->GetTriangles();
    const int iWidth = GetWidth();
    // Ascending triangle order gives each inner cell an ascending list, and queries test in list
    // order, so this loop's order is part of the result.
    for (int t = 0; t < pkSoup->GetTriangleQuantity() && !m_kOuter.empty(); ++t)
    {
        const Triangle& rkTriangle = akTriangle[t];
        const Wm3::Vector3f& rkA = akVertex[rkTriangle.m_auiIndex[0]];
        const Wm3::Vector3f& rkB = akVertex[rkTriangle.m_auiIndex[1]];
        const Wm3::Vector3f& rkC = akVertex[rkTriangle.m_auiIndex[2]];
        const Rectangle kBox = GroundRectangle(rkTriangle.m_kBox);
        int iMinX, iMinZ, iMaxX, iMaxZ;
        m_kOuterSpace.MapRectangle(kBox, iMinX, iMinZ, iMaxX, iMaxZ);
        for (int z = iMinZ; z <= iMaxZ; ++z)
        {
            for (int x = iMinX; x <= iMaxX; ++x)
            {
                const OuterCell2D& rkCell = m_kOuter[static_cast<size_t>(x + z * iWidth)];
                // The box range only names candidates. The cheap rectangle test comes before the
                // exact triangle test, which spares the inner loops for outer cells the triangle
                // misses.
                if (!rkCell.m_akInner || !RectanglesTouch(rkCell.m_kRectangle, kBox) ||
                    !TriangleOverlapsRectangle(rkA, rkB, rkC, rkCell.m_kRectangle))
                {
                    continue;
                }
                const CellSpace& rkInner = rkCell.m_kInnerSpace;
                int iMinI, iMinJ, iMaxI, iMaxJ;
                rkInner.MapRectangle(kBox, iMinI, iMinJ, iMaxI, iMaxJ);
                for (int j = iMinJ; j <= iMaxJ; ++j)
                {
                    for (int i = iMinI; i <= iMaxI; ++i)
                    {
                        InnerCell2D& rkInnerCell = rkCell.m_akInner[i + j * rkInner.m_iCountX];
                        // A box covers cells its triangle never reaches. With unit cells from the
                        // origin, the triangle (0,0), (4,0), (0,4) has cell (3, 3) in its box, yet
                        // x + z is at least 6 there and at most 4 on the triangle. A triangle over
                        // several cells is filed in each.
                        if (TriangleOverlapsRectangle(rkA, rkB, rkC, rkInnerCell.GetRectangle()))
                            rkInnerCell.AddTriangle(static_cast<unsigned int>(t), pkSoup);
                    }
                }
            }
        }
    }
    // Runs after all filing, because a fine index refers to positions in the cell's finished list.
    for (int i = 0; i < m_iInnerQuantity && m_bFineCells; ++i)
    {
        if (m_akInner[static_cast<size_t>(i)].GetSoup())
            m_akInner[static_cast<size_t>(i)].BuildFineCells();
    }
    return true;
}

// Files by the world box alone, with no shape test, so an object may be given cells its shape does
// not touch. The object must not be null. An object over unmarked cells only ends up with no
// cells.
void Grid2D::InsertDynamic(Collision::Object* pkObject, const Wm3::Matrix4f& rkTransform)
{
    pkObject->ClearCells();
    // Must precede GetWorldBox, which has to reflect the new placement. It also comes before the
    // empty-grid return, so the object moves even when there is nothing to file it in.
    pkObject->SetTransform(rkTransform);
    if (m_kOuter.empty())
        return;
    const Rectangle kBox = GroundRectangle(pkObject->GetWorldBox());
    int iMinX, iMinZ, iMaxX, iMaxZ;
    m_kOuterSpace.MapRectangle(kBox, iMinX, iMinZ, iMaxX, iMaxZ);
    for (int z = iMinZ; z <= iMaxZ; ++z)
    {
        for (int x = iMinX; x <= iMaxX; ++x)
        {
            const OuterCell2D& rkCell = m_kOuter[static_cast<size_t>(x + z * GetWidth())];
            if (!rkCell.m_akInner)
                continue;
            const CellSpace& rkInner = rkCell.m_kInnerSpace;
            int iMinI, iMinJ, iMaxI, iMaxJ;
            rkInner.MapRectangle(kBox, iMinI, iMinJ, iMaxI, iMaxJ);
            for (int j = iMinJ; j <= iMaxJ; ++j)
            {
                for (int i = iMinI; i <= iMaxI; ++i)
                    pkObject->AddCell(&rkCell.m_akInner[i + j * rkInner.m_iCountX]);
            }
        }
    }
}

// The grid keeps no record of objects, so emptying the object's own cell list is the whole
// removal. The result is false every time and says nothing about whether the object was filed.
bool Grid2D::Remove(Collision::Object* pkObject)
{
    pkObject->ClearCells();
    return false;
}

// Refiles from scratch, so it also works for an object that was never inserted.
void Grid2D::Update(Collision::Object* pkObject, const Wm3::Matrix4f& rkTransform)
{
    InsertDynamic(pkObject, rkTransform);
}

// Steps through one cell per index along the longer axis and keeps the nearest answer. Cell
// indices go to oAnswer unchecked, so MapX and MapZ must give cells of the space even for segment
// ends outside it.
template <class AnswerCell>
bool Grid2D::Walk(const CellSpace& rkSpace, bool bOuterLevel, RaySegmentInfo& rkInfo, const Wm3::Vector3f& rkFrom,
                  const Wm3::Vector3f& rkTo, AnswerCell oAnswer)
{
    const int iX1 = rkSpace.MapX(rkFrom.X());
    const int iZ1 = rkSpace.MapZ(rkFrom.Z());
    const int iX2 = rkSpace.MapX(rkTo.X());
    const int iZ2 = rkSpace.MapZ(rkTo.Z());
    // With both ends in one cell the answer goes straight into the caller's info, without the
    // fraction reset or the comparison below.
    if (iX1 == iX2 && iZ1 == iZ2)
        return oAnswer(iX1, iZ1, rkInfo);

    RaySegmentInfo kScratch;
    // Only the outer level resets the fractions. An inner walk measures its hits against the
    // fraction its info arrived with, which is the caller's own when the outer level had a single
    // cell. After a miss over several outer cells the caller's fraction is left at kNoHitFraction.
    if (bOuterLevel)
    {
        rkInfo.m_fFraction = kNoHitFraction;
        kScratch.m_fFraction = kNoHitFraction;
    }

    // Walk from the end with the smaller major index to the other.
    const bool bMajorX = std::abs(iX2 - iX1) > std::abs(iZ2 - iZ1);
    // Equal index distances make z the major axis. Starting at the smaller major index makes a
    // segment and its reverse visit the same cells in the same order.
    const int iMajor1 = bMajorX ? iX1 : iZ1;
    const int iMajor2 = bMajorX ? iX2 : iZ2;
    const int iMinor1 = bMajorX ? iZ1 : iX1;
    const int iMinor2 = bMajorX ? iZ2 : iX2;
    const bool bForward = iMajor1 <= iMajor2;
    const int iMajorStart = bForward ? iMajor1 : iMajor2;
    const int iMajorEnd = bForward ? iMajor2 : iMajor1;
    int iMinor = bForward ? iMinor1 : iMinor2;
    const int iMinorEnd = bForward ? iMinor2 : iMinor1;
    // The divisor is not zero: the ends lie in different cells and the major axis has the larger
    // or equal distance. The slope is thus at most 1, and one minor step per major step is enough.
    const float fSlope = std::fabs(static_cast<float>(iMinor2 - iMinor1) / static_cast<float>(iMajor2 - iMajor1));

    bool bHit = false;
    float fAccumulated = 0.0f;
    for (int iMajor = iMajorStart; iMajor <= iMajorEnd; ++iMajor)
    {
        const bool bAnswered = bMajorX ? oAnswer(iMajor, iMinor, kScratch) : oAnswer(iMinor, iMajor, kScratch);
        // Strict, so of equal fractions the cell visited first keeps the hit.
        if (bAnswered && kScratch.m_fFraction < rkInfo.m_fFraction)
        {
            rkInfo.SetHit(kScratch);
            bHit = true;
        }
        // From cell (0, 0) to (4, 2) the slope is 0.5 and the sum reaches 0.5 after x = 0 and x =
        // 2, so the walk visits (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
        fAccumulated += fSlope;
        if (fAccumulated >= 0.5f)
        {
            fAccumulated -= 1.0f;
            // Stops the minor index at its end cell, whatever rounding the float sum has gathered.
            if (iMinor != iMinorEnd)
                iMinor += iMinorEnd > iMinor ? 1 : -1;
        }
    }
    return bHit;
}

bool Grid2D::AnswerOuterCell(const OuterCell2D& rkCell, RaySegmentInfo& rkInfo, const Wm3::Vector3f& rkFrom,
                             const Wm3::Vector3f& rkTo, unsigned int uiMask) const
{
    if (!rkCell.m_akInner)
        return false;
    const int iCountX = rkCell.m_kInnerSpace.m_iCountX;
    // The whole segment is passed on, not the part inside this cell, so fractions from different
    // cells measure the same length and can be compared.
    return Walk(rkCell.m_kInnerSpace, false, rkInfo, rkFrom, rkTo,
                [&](int i, int j, RaySegmentInfo& rkCellInfo) {
                    return rkCell.m_akInner[i + j * iCountX].Query(rkCellInfo, rkFrom, rkTo, uiMask);
                });
}

bool Grid2D::SegmentQuery(RaySegmentInfo& rkInfo, const Wm3::Vector3f& rkFrom, const Wm3::Vector3f& rkTo,
                          unsigned int uiMask)
{
    // Leaves the info untouched, unlike a miss found by a walk over several outer cells.
    if (m_kOuter.empty() || !IsFinite(rkFrom) || !IsFinite(rkTo))
        return false;
    return Walk(m_kOuterSpace, true, rkInfo, rkFrom, rkTo, [&](int x, int z, RaySegmentInfo& rkCellInfo) {
        return AnswerOuterCell(GetOuterCell(x, z), rkCellInfo, rkFrom, rkTo, uiMask);
    });
}

int Grid2D::GetMemoryUsed() const
{
    // The sizeof difference adds just the members beyond the base class. The soup is not counted,
    // as the grid does not own it.
    long long llBytes = SpatialInterface::GetMemoryUsed() + static_cast<long long>(sizeof(Grid2D) - sizeof(SpatialInterface));
    llBytes += static_cast<long long>(m_kOuter.capacity() * sizeof(OuterCell2D));
    llBytes += static_cast<long long>(m_iInnerQuantity) * static_cast<long long>(sizeof(InnerCell2D));
    for (int i = 0; i < m_iInnerQuantity; ++i)
        llBytes += m_akInner[static_cast<size_t>(i)].GetListMemoryUsed();
    // Capped, since a full grid can pass the int range: 16,777,216 inner cells of 128 bytes would
    // already be 2^31 bytes.
    return llBytes > INT_MAX ? INT_MAX : static_cast<int>(llBytes);
}

}  // namespace Collision
