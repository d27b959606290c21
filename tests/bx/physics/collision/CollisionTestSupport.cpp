/*
 * Generates triangle soups from a seeded random engine, files them in a collision grid, and works
 * out separately which grid cells a segment query should visit, so that tests can compare the
 * grid's answers with a reference. A generator names the materials first, adds its triangles, and
 * boxes and binds the soup last, because the world takes its grid bounds from the soup's boxes.
 * The expected walk uses double precision and whole numbers, and flags segments for which single
 * precision could choose other cells. Results are then compared bit for bit.
 */
#include "tests/bx/physics/collision/CollisionTestSupport.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

// Triangles refer to these names by position, so the order matters: MakeWalls passes 3 for
// physWall.
const char* const kTableNames[PhysMaterial::TABLE_QUANTITY] = {"physStreet", "physOffroad", "physTrack", "physWall",
                                                               "physWood"};

// Each triangle gets three vertices of its own, even where neighbours share corners. The corner
// order is kept, and it decides which way the triangle faces.
void AddTriangle(Collision::PolySoup& rkSoup, const Vector3f& rkA, const Vector3f& rkB, const Vector3f& rkC,
                 int iMaterial)
{
    const unsigned int uiA = static_cast<unsigned int>(rkSoup.AddVertex(rkA));
    const unsigned int uiB = static_cast<unsigned int>(rkSoup.AddVertex(rkB));
    const unsigned int uiC = static_cast<unsigned int>(rkSoup.AddVertex(rkC));
    rkSoup.AddTriangle(uiA, uiB, uiC, iMaterial);
}

// Splits the quad along the diagonal from A to C. The corners must run around the edge in order;
// both halves then keep the quad's winding and face the same way.
void AddQuad(Collision::PolySoup& rkSoup, const Vector3f& rkA, const Vector3f& rkB, const Vector3f& rkC,
             const Vector3f& rkD, int iMaterial)
{
    AddTriangle(rkSoup, rkA, rkB, rkC, iMaterial);
    AddTriangle(rkSoup, rkA, rkC, rkD, iMaterial);
}

// Faces up as long as fX0 < fX1 and fZ0 < fZ1; swapping just one pair of bounds turns the ground
// face down.
void AddGround(Collision::PolySoup& rkSoup, float fX0, float fZ0, float fX1, float fZ1, float fY, int iMaterial)
{
    AddQuad(rkSoup, Vector3f(fX0, fY, fZ0), Vector3f(fX0, fY, fZ1), Vector3f(fX1, fY, fZ1), Vector3f(fX1, fY, fZ0),
            iMaterial);
}

void AddTableNames(Collision::PolySoup& rkSoup)
{
    for (const char* acName : kTableNames)
        rkSoup.AddMaterialName(acName);
}

// Needs at least one vertex, since the box starts from vertex 0. Vertices added afterwards are not
// covered by the box.
void AddOutline(Collision::PolySoup& rkSoup)
{
    Collision::BoundingBox kBox{rkSoup.GetVertices()[0], rkSoup.GetVertices()[0]};
    for (int i = 1; i < rkSoup.GetVertexQuantity(); ++i)
    {
        kBox.m_kMin = Collision::ComponentMin(kBox.m_kMin, rkSoup.GetVertices()[i]);
        kBox.m_kMax = Collision::ComponentMax(kBox.m_kMax, rkSoup.GetVertices()[i]);
    }
    rkSoup.AddBox(kBox);
}

Wm3::Matrix4f Translation(const Vector3f& rkOffset)
{
    return Wm3::Matrix4f(Wm3::Matrix3f::IDENTITY, rkOffset);
}

// The world owns the soup and hands the system a plain pointer to it. The soup must already have
// its boxes, as the grid's bounds come from them alone, and the grid is built before the soup is
// filed in it.
TestWorld::TestWorld(std::unique_ptr<Collision::PolySoup> pkSoup, float fCellSize, int iSubdivision)
    : m_pkSoup(std::move(pkSoup))
{
    PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), m_pkSoup.get());
    Collision::Grid2DBuild kBuild;
    kBuild.SetCellSize(fCellSize);
    kBuild.SetSubdivision(iSubdivision);
    kBuild.SetBounds(m_pkSoup->GetBoxes());
    kSystem.BuildSpatial(kBuild);
    kSystem.AddStatic(m_pkSoup.get());
}

namespace {

// The cell of a coordinate in double precision, clamped to the cells;
// ambiguous when it lies so near a cell border that single precision may
// put it on the other side.
int ExpectedCell(double dValue, double dOrigin, double dSize, int iCount, bool& rbAmbiguous)
{
    const double dCell = (dValue - dOrigin) / dSize;
    // The outermost borders are left out because clamping gives the same cell on either side. With
    // 4 cells, 3.99995 and 4.00003 both end in cell 3, while 2.00003 might be cell 1 or 2 and is
    // flagged.
    if (std::fabs(dCell - std::round(dCell)) < 1e-4 && dCell > 0.5 && dCell < iCount - 0.5)
        rbAmbiguous = true;
    // Clamping comes before the cast, so a coordinate far outside the grid cannot overflow the
    // int.
    return static_cast<int>(std::clamp(std::floor(dCell), 0.0, static_cast<double>(iCount - 1)));
}

}  // namespace

// Returns (x, z) cells in visiting order. End points outside the space are moved to its border
// cells first, so the list is never empty.
std::vector<std::pair<int, int>> ExpectedWalk(const Collision::CellSpace& rkSpace, const Vector3f& rkFrom,
                                              const Vector3f& rkTo, bool* pbAmbiguous)
{
    bool bAmbiguous = false;
    const int iX1 = ExpectedCell(rkFrom.X(), rkSpace.m_fOriginX, rkSpace.m_fSize, rkSpace.m_iCountX, bAmbiguous);
    const int iZ1 = ExpectedCell(rkFrom.Z(), rkSpace.m_fOriginZ, rkSpace.m_fSize, rkSpace.m_iCountZ, bAmbiguous);
    const int iX2 = ExpectedCell(rkTo.X(), rkSpace.m_fOriginX, rkSpace.m_fSize, rkSpace.m_iCountX, bAmbiguous);
    const int iZ2 = ExpectedCell(rkTo.Z(), rkSpace.m_fOriginZ, rkSpace.m_fSize, rkSpace.m_iCountZ, bAmbiguous);
    std::vector<std::pair<int, int>> kCells;
    if (iX1 == iX2 && iZ1 == iZ2)
    {
        // Taking this case apart also keeps q at 1 or more below, where it is a divisor.
        kCells.emplace_back(iX1, iZ1);
    }
    else
    {
        // In whole numbers: along the major axis q + 1 cells from the end
        // with the smaller major index; the minor index has moved
        // round-half-up(k p / q) cells toward the far end's at cell k, with
        // p the cells the minor index has to go. Where k p / q is exactly a
        // half and q is no power of two, the slope summed in single
        // precision may fall either side of it.
        const bool bMajorX = std::abs(iX2 - iX1) > std::abs(iZ2 - iZ1);
        // The pairs hold (major, minor) from here until the cells are stored. On equal distances z
        // is the major axis.
        std::pair<int, int> kStart = bMajorX ? std::pair(iX1, iZ1) : std::pair(iZ1, iX1);
        std::pair<int, int> kEnd = bMajorX ? std::pair(iX2, iZ2) : std::pair(iZ2, iX2);
        // The order therefore does not follow the segment's direction. It matters to callers that
        // settle equal fractions by the first cell visited.
        if (kEnd.first < kStart.first)
            std::swap(kStart, kEnd);
        const long long q = kEnd.first - kStart.first;
        const long long p = std::abs(kEnd.second - kStart.second);
        const int iDirection = kEnd.second > kStart.second ? 1 : -1;
        const bool bPowerOfTwo = (q & (q - 1)) == 0;
        for (long long k = 0; k <= q; ++k)
        {
            // True when k p / q is a whole number and a half. With q = 6 and p = 1 that is k = 3:
            // (6 + 6) % 12 = 0. With q = 4 and p = 1 it happens at k = 2, but a slope of 1/4 is
            // exact in single precision.
            if ((2 * k * p + q) % (2 * q) == 0 && k > 0 && !bPowerOfTwo)
                bAmbiguous = true;
            // Adding q before dividing by 2 q rounds half up. With q = 6 and p = 1, cells 0 to 2
            // stay on the starting minor index and cells 3 to 6 are one further.
            const int iMinor = kStart.second + iDirection * static_cast<int>((2 * k * p + q) / (2 * q));
            const int iMajor = kStart.first + static_cast<int>(k);
            kCells.push_back(bMajorX ? std::pair(iMajor, iMinor) : std::pair(iMinor, iMajor));
        }
    }
    // The flag is only ever raised, so one variable can gather several walks; the caller must
    // start it at false.
    if (pbAmbiguous)
        *pbAmbiguous = *pbAmbiguous || bAmbiguous;
    return kCells;
}

// Walks the outer cells, then the inner cells of each one that has any. The pointers lead into the
// grid and last only as long as its cells do.
std::vector<const Collision::InnerCell2D*> ExpectedInnerCells(const Collision::Grid2D& rkGrid,
                                                              const Vector3f& rkFrom, const Vector3f& rkTo,
                                                              bool* pbAmbiguous)
{
    std::vector<const Collision::InnerCell2D*> kCells;
    for (const auto& [x, z] : ExpectedWalk(rkGrid.GetOuterSpace(), rkFrom, rkTo, pbAmbiguous))
    {
        const Collision::OuterCell2D& rkOuter = rkGrid.GetOuterCell(x, z);
        if (!rkOuter.m_akInner)
            continue;
        // The whole segment is passed, not the part inside this outer cell, and clamping does the
        // rest. With 20 inner cells of 0.25 from x = 0, a segment from x = 2.6 to 12 covers
        // columns 10 to 19.
        for (const auto& [i, j] : ExpectedWalk(rkOuter.m_kInnerSpace, rkFrom, rkTo, pbAmbiguous))
            kCells.push_back(&rkOuter.m_akInner[i + j * rkOuter.m_kInnerSpace.m_iCountX]);
    }
    return kCells;
}

// Keeps no state besides the engine's, so equal seeds give equal soups. Tests rely on this when
// they build one soup for several grid shapes.
float Uniform(std::mt19937& rkRandom, float fMin, float fMax)
{
    return std::uniform_real_distribution<float>(fMin, fMax)(rkRandom);
}

namespace {

int RandomMaterial(std::mt19937& rkRandom)
{
    return std::uniform_int_distribution<int>(0, PhysMaterial::TABLE_QUANTITY - 1)(rkRandom);
}

std::unique_ptr<Collision::PolySoup> NewSoup()
{
    auto pkSoup = std::make_unique<Collision::PolySoup>();
    AddTableNames(*pkSoup);
    return pkSoup;
}

// Must come after the last triangle, so that the outline takes in every vertex.
std::unique_ptr<Collision::PolySoup> Finish(std::unique_ptr<Collision::PolySoup> pkSoup)
{
    AddOutline(*pkSoup);
    PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), pkSoup.get());
    return pkSoup;
}

// Up-facing ground over [-fHalf, fHalf]^2 in quads of fStep (not a divisor
// of any cell size the tests use), each with a random material.
void AddGroundPatch(Collision::PolySoup& rkSoup, std::mt19937& rkRandom, float fHalf, float fStep)
{
    // Quads are not cut at the far edge: with fHalf = 60 and fStep = 3.7 there are 33 steps a
    // side, ending near 62.1.
    for (float fX = -fHalf; fX < fHalf; fX += fStep)
    {
        for (float fZ = -fHalf; fZ < fHalf; fZ += fStep)
            AddGround(rkSoup, fX, fZ, fX + fStep, fZ + fStep, 0.0f, RandomMaterial(rkRandom));
    }
}

// A point at distance fAlong along the heading fYaw and fAcross to its left.
Vector3f Offset(const Vector3f& rkBase, float fYaw, float fAlong, float fAcross, float fUp)
{
    const float fCos = std::cos(fYaw);
    const float fSin = std::sin(fYaw);
    return Vector3f(rkBase.X() + fCos * fAlong - fSin * fAcross, rkBase.Y() + fUp,
                    rkBase.Z() + fSin * fAlong + fCos * fAcross);
}

}  // namespace

std::unique_ptr<Collision::PolySoup> MakeFlatGround(std::mt19937& rkRandom)
{
    auto pkSoup = NewSoup();
    AddGroundPatch(*pkSoup, rkRandom, 60.0f, 3.7f);
    // The same ground again with other materials: every hit on it ties, and
    // the first copy's triangle must win.
    AddGroundPatch(*pkSoup, rkRandom, 60.0f, 3.7f);
    return Finish(std::move(pkSoup));
}

std::unique_ptr<Collision::PolySoup> MakeRamps(std::mt19937& rkRandom)
{
    auto pkSoup = NewSoup();
    AddGroundPatch(*pkSoup, rkRandom, 60.0f, 9.3f);
    for (int i = 0; i < 60; ++i)
    {
        const Vector3f kBase(Uniform(rkRandom, -50.0f, 50.0f), Uniform(rkRandom, 0.0f, 3.0f),
                             Uniform(rkRandom, -50.0f, 50.0f));
        const float fYaw = Uniform(rkRandom, 0.0f, 6.2831853f);
        const float fLength = Uniform(rkRandom, 5.0f, 25.0f);
        const float fHalfWidth = Uniform(rkRandom, 1.5f, 5.0f);
        // The angle is in radians, about 4.6 to 40 degrees, so a ramp 10 long rises between
        // roughly 0.8 and 8.4.
        const float fRise = fLength * std::tan(Uniform(rkRandom, 0.08f, 0.7f));
        // A and B are the foot of the ramp, C and D its raised end, in order around the edge as
        // AddQuad needs them.
        const Vector3f kA = Offset(kBase, fYaw, 0.0f, fHalfWidth, 0.0f);
        const Vector3f kB = Offset(kBase, fYaw, 0.0f, -fHalfWidth, 0.0f);
        const Vector3f kC = Offset(kBase, fYaw, fLength, -fHalfWidth, fRise);
        const Vector3f kD = Offset(kBase, fYaw, fLength, fHalfWidth, fRise);
        // Most ramps face up; some face down, like the underside of a bridge.
        if (i % 8 == 7)
            AddQuad(*pkSoup, kA, kB, kC, kD, RandomMaterial(rkRandom));
        else
            AddQuad(*pkSoup, kA, kD, kC, kB, RandomMaterial(rkRandom));
    }
    return Finish(std::move(pkSoup));
}

std::unique_ptr<Collision::PolySoup> MakeWalls(std::mt19937& rkRandom)
{
    auto pkSoup = NewSoup();
    AddGroundPatch(*pkSoup, rkRandom, 60.0f, 9.3f);
    for (int i = 0; i < 80; ++i)
    {
        const Vector3f kBase(Uniform(rkRandom, -55.0f, 55.0f), 0.0f, Uniform(rkRandom, -55.0f, 55.0f));
        const float fYaw = Uniform(rkRandom, 0.0f, 6.2831853f);
        const float fLength = Uniform(rkRandom, 3.0f, 20.0f);
        const float fHeight = Uniform(rkRandom, 2.0f, 4.0f);
        // Walls lean, so that their shadow on the ground has an area and they
        // are filed in the cells they stand in; every tenth is exactly
        // vertical, and no cell lists it.
        const float fLean = i % 10 == 9 ? 0.0f : Uniform(rkRandom, 0.3f, 1.0f);
        const Vector3f kA = Offset(kBase, fYaw, 0.0f, 0.0f, 0.0f);
        const Vector3f kB = Offset(kBase, fYaw, fLength, 0.0f, 0.0f);
        const Vector3f kC = Offset(kBase, fYaw, fLength, fLean, fHeight);
        const Vector3f kD = Offset(kBase, fYaw, 0.0f, fLean, fHeight);
        // Alternating the winding makes walls face both toward and away from their lean. The
        // vertical ones all have odd i and so share the second winding.
        if (i % 2 == 0)
            AddQuad(*pkSoup, kA, kB, kC, kD, 3);
        else
            AddQuad(*pkSoup, kA, kD, kC, kB, 3);
    }
    return Finish(std::move(pkSoup));
}

std::unique_ptr<Collision::PolySoup> MakeDenseMesh(std::mt19937& rkRandom)
{
    auto pkSoup = NewSoup();
    // Three unshared vertices for each of the 15000 triangles.
    pkSoup->Reserve(45000, 15000);
    for (int i = 0; i < 15000; ++i)
    {
        const Vector3f kCentre(Uniform(rkRandom, -40.0f, 40.0f), Uniform(rkRandom, -2.0f, 6.0f),
                               Uniform(rkRandom, -40.0f, 40.0f));
        Vector3f akCorner[3];
        for (Vector3f& rkCorner : akCorner)
        {
            // Corners lie within 2 of the centre on each axis, so the mesh stays within 42 of the
            // origin in x and z and between -4 and 8 in height.
            rkCorner = kCentre + Vector3f(Uniform(rkRandom, -2.0f, 2.0f), Uniform(rkRandom, -2.0f, 2.0f),
                                          Uniform(rkRandom, -2.0f, 2.0f));
        }
        AddTriangle(*pkSoup, akCorner[0], akCorner[1], akCorner[2], RandomMaterial(rkRandom));
    }
    return Finish(std::move(pkSoup));
}

namespace {

// Stricter than ==, which takes 0.0 and -0.0 as equal; a NaN also matches another with the same
// bits.
bool SameBits(float fFirst, float fSecond)
{
    return std::bit_cast<unsigned int>(fFirst) == std::bit_cast<unsigned int>(fSecond);
}

bool SameBits(const Vector3f& rkFirst, const Vector3f& rkSecond)
{
    return SameBits(rkFirst.X(), rkSecond.X()) && SameBits(rkFirst.Y(), rkSecond.Y()) &&
           SameBits(rkFirst.Z(), rkSecond.Z());
}

}  // namespace

// Two misses agree whatever their infos hold, since a miss need not fill in the point, normal or
// material. Materials are compared by address, which works across separate soups because they are
// bound to the same table.
bool SameResult(bool bHit1, const Collision::RaySegmentInfo& rkInfo1, bool bHit2,
                const Collision::RaySegmentInfo& rkInfo2)
{
    if (bHit1 != bHit2)
        return false;
    if (!bHit1)
        return true;
    return rkInfo1.m_pkMaterial == rkInfo2.m_pkMaterial && SameBits(rkInfo1.m_fFraction, rkInfo2.m_fFraction) &&
           SameBits(rkInfo1.m_kPoint, rkInfo2.m_kPoint) && SameBits(rkInfo1.m_kNormal, rkInfo2.m_kNormal);
}
