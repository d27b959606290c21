/*
 * Turns height, material and centre-line functions into a track that can be ridden and queried. A
 * Shape from Flat, Slope, Course or Dense goes to the constructor, which samples it into a
 * triangle soup and a curve; BuildWorld then files the soup in a two-level grid, and FindGround
 * casts vertical segments into that world. The soup has to be complete first, because the grid
 * takes its bounds from the soup's boxes. The other constructors skip the sampling and take an
 * existing soup and curve, so several worlds can share the same triangles.
 */
#include "bx/physics/rig/RigTrack.h"

#include <utility>
#include <vector>

#include "base/core/FloatToInt.h"
#include "bx/physics/collision/Grid2DBuild.h"
#include "bx/physics/collision/PhysMaterial.h"
#include "bx/physics/collision/RaySegmentInfo.h"
#include "platform/wm3/math/Math.h"
#include "platform/wm3/scene/BSplineCurve3.h"
#include "platform/wm3/scene/SegmentedCurve.h"

namespace {

// The race's track grid.
constexpr float kGridCellSize = 5.0f;
// With inner cells of 5 units this makes each outer cell 100 units wide.
constexpr int kGridSubdivision = 20;
// Centre-line control points every this many units of z; samples every unit.
constexpr float kCentreLineStep = 5.0f;
constexpr float kCentreLineSpacing = 1.0f;
constexpr float kQueryHeight = 10000.0f;

// Indices into PhysMaterial::GetTable(), so the values have to follow the order of that table.
// Index 3 has no name here.
enum TableMaterial
{
    STREET = 0,
    OFFROAD = 1,
    TRACK = 2,
    WOOD = 4
};

// A switch to multiply a term by. The range is half open, so two windows that share a limit never
// both count there: Window(300, 220, 300) is 0.
float Window(float fValue, float fFrom, float fTo)
{
    return fValue >= fFrom && fValue < fTo ? 1.0f : 0.0f;
}

// The quad (a, b, c, d) as two triangles facing the side of (b - a) x (c - a).
void AddQuad(Collision::PolySoup& rkSoup, const Wm3::Vector3f& rkA, const Wm3::Vector3f& rkB,
             const Wm3::Vector3f& rkC, const Wm3::Vector3f& rkD, int iMaterial)
{
    // The quad gets four vertices of its own, shared only by its two triangles.
    const unsigned int uiA = static_cast<unsigned int>(rkSoup.AddVertex(rkA));
    const unsigned int uiB = static_cast<unsigned int>(rkSoup.AddVertex(rkB));
    const unsigned int uiC = static_cast<unsigned int>(rkSoup.AddVertex(rkC));
    const unsigned int uiD = static_cast<unsigned int>(rkSoup.AddVertex(rkD));
    rkSoup.AddTriangle(uiA, uiB, uiC, iMaterial);
    rkSoup.AddTriangle(uiA, uiC, uiD, iMaterial);
}

// Adds 20 vertices and 10 triangles: five faces and no underside. m_kMin must lie below m_kMax on
// each axis, since swapping two limits turns faces to the wrong side.
void AddBlock(Collision::PolySoup& rkSoup, const RigTrack::Block& rkBlock)
{
    const float fX0 = rkBlock.m_kMin.X();
    const float fY0 = rkBlock.m_kMin.Y();
    const float fZ0 = rkBlock.m_kMin.Z();
    const float fX1 = rkBlock.m_kMax.X();
    const float fY1 = rkBlock.m_kMax.Y();
    const float fZ1 = rkBlock.m_kMax.Z();
    const int iMaterial = rkBlock.m_iMaterial;
    using Wm3::Vector3f;
    // Top (+y), front (-z), back (+z), left (-x), right (+x).
    AddQuad(rkSoup, Vector3f(fX0, fY1, fZ0), Vector3f(fX0, fY1, fZ1), Vector3f(fX1, fY1, fZ1), Vector3f(fX1, fY1, fZ0),
            iMaterial);
    // The corner order decides the facing: here b - a points along +y and c - a along +x and +y,
    // so their cross product points along -z, out of the block.
    AddQuad(rkSoup, Vector3f(fX0, fY0, fZ0), Vector3f(fX0, fY1, fZ0), Vector3f(fX1, fY1, fZ0), Vector3f(fX1, fY0, fZ0),
            iMaterial);
    AddQuad(rkSoup, Vector3f(fX1, fY0, fZ1), Vector3f(fX1, fY1, fZ1), Vector3f(fX0, fY1, fZ1), Vector3f(fX0, fY0, fZ1),
            iMaterial);
    AddQuad(rkSoup, Vector3f(fX0, fY0, fZ1), Vector3f(fX0, fY1, fZ1), Vector3f(fX0, fY1, fZ0), Vector3f(fX0, fY0, fZ0),
            iMaterial);
    AddQuad(rkSoup, Vector3f(fX1, fY0, fZ0), Vector3f(fX1, fY1, fZ0), Vector3f(fX1, fY1, fZ1), Vector3f(fX1, fY0, fZ1),
            iMaterial);
}

// Height-field vertices go in first, row by row along z, so that an index follows from row and
// column. The default shape, 200 long and 40 wide in squares of 2.5, gives 80 rows and 16 columns:
// 1377 vertices and 2560 triangles. The height and material functions must be set and the cell
// size must be above zero.
Wm3::Pointer<Collision::PolySoup> BuildSoup(const RigTrack::Shape& rkShape)
{
    Wm3::Pointer<Collision::PolySoup> spkSoup = new Collision::PolySoup;
    PhysMaterial* akTable = PhysMaterial::GetTable();
    // Names go in by table order, so a triangle's material index means the same in the soup and in
    // the table.
    for (int i = 0; i < PhysMaterial::TABLE_QUANTITY; ++i)
        spkSoup->AddMaterialName(akTable[i].GetName());

    const float fSize = rkShape.m_fCellSize;
    // Rounding up covers a last partial square, so the field can overshoot: a width of 41 gives 17
    // columns and ends at x = 22 instead of 20.5.
    const int iColumns = FloatToInt(Wm3::Mathf::Ceil(2.0f * rkShape.m_fHalfWidth / fSize));
    const int iRows = FloatToInt(Wm3::Mathf::Ceil(rkShape.m_fLength / fSize));
    // Counts the height field alone; block vertices and triangles come on top.
    spkSoup->Reserve((iColumns + 1) * (iRows + 1), 2 * iColumns * iRows);
    for (int j = 0; j <= iRows; ++j)
    {
        const float fZ = static_cast<float>(j) * fSize;
        for (int i = 0; i <= iColumns; ++i)
        {
            const float fX = -rkShape.m_fHalfWidth + static_cast<float>(i) * fSize;
            spkSoup->AddVertex(Wm3::Vector3f(fX, rkShape.m_oHeight(fX, fZ), fZ));
        }
    }
    const unsigned int uiStride = static_cast<unsigned int>(iColumns + 1);
    for (int j = 0; j < iRows; ++j)
    {
        for (int i = 0; i < iColumns; ++i)
        {
            // With a stride of 17, row 2 and column 3 give A = 37, B = 54, C = 55 and D = 38.
            const unsigned int uiA = static_cast<unsigned int>(j) * uiStride + static_cast<unsigned int>(i);
            const unsigned int uiB = uiA + uiStride;
            const unsigned int uiC = uiB + 1;
            const unsigned int uiD = uiA + 1;
            const float fX = -rkShape.m_fHalfWidth + (static_cast<float>(i) + 0.5f) * fSize;
            const float fZ = (static_cast<float>(j) + 0.5f) * fSize;
            const int iMaterial = rkShape.m_oMaterial(fX, fZ);
            // (A, B, C) and (A, C, D) face up: B lies along +z from A, D
            // along +x.
            spkSoup->AddTriangle(uiA, uiB, uiC, iMaterial);
            spkSoup->AddTriangle(uiA, uiC, uiD, iMaterial);
        }
    }
    for (const RigTrack::Block& rkBlock : rkShape.m_kBlocks)
        AddBlock(*spkSoup, rkBlock);
    const Wm3::Vector3f* akVertex = spkSoup->GetVertices();
    // Starting from a real vertex instead of zero keeps the box tight. The loop runs after the
    // blocks are added, so they lie inside the box too.
    Collision::BoundingBox kBox{akVertex[0], akVertex[0]};
    for (int v = 1; v < spkSoup->GetVertexQuantity(); ++v)
    {
        kBox.m_kMin = Collision::ComponentMin(kBox.m_kMin, akVertex[v]);
        kBox.m_kMax = Collision::ComponentMax(kBox.m_kMax, akVertex[v]);
    }
    spkSoup->AddBox(kBox);
    PhysMaterial::BindPolySoup(akTable, spkSoup);
    return spkSoup;
}

Wm3::SegmentedCurvef* BuildCentreLine(const RigTrack::Shape& rkShape)
{
    std::vector<Wm3::Vector3f> kPoints;
    // Rounding down keeps the control points on the track: a length of 203 gives 41 points, the
    // last at z = 200.
    const int iSteps = FloatToInt(Wm3::Mathf::Floor(rkShape.m_fLength / kCentreLineStep));
    for (int i = 0; i <= iSteps; ++i)
    {
        const float fZ = static_cast<float>(i) * kCentreLineStep;
        const float fX = rkShape.m_oCentreX(fZ);
        kPoints.emplace_back(fX, rkShape.m_oHeight(fX, fZ), fZ);
    }
    // Degree 1 makes the spline a polyline through its control points, open at both ends, so the
    // line stays at the sampled ground heights there.
    return new Wm3::SegmentedCurvef(new Wm3::BSplineCurve3f(std::move(kPoints), 1, false, true),
                                    kCentreLineSpacing);
}

}  // namespace

RigTrack::Shape RigTrack::Flat(int iMaterial)
{
    Shape kShape;
    kShape.m_oHeight = [](float, float) { return 0.0f; };
    // Captured by value, because the Shape outlives this call.
    kShape.m_oMaterial = [iMaterial](float, float) { return iMaterial; };
    kShape.m_oCentreX = [](float) { return 0.0f; };
    return kShape;
}

RigTrack::Shape RigTrack::Slope(float fGradient, int iMaterial)
{
    Shape kShape = Flat(iMaterial);
    // Only the height changes; the material and the straight centre line stay those of Flat.
    kShape.m_oHeight = [fGradient](float, float fZ) { return -fGradient * fZ; };
    return kShape;
}

RigTrack::Shape RigTrack::Course()
{
    Shape kShape;
    kShape.m_fLength = 800.0f;
    kShape.m_fHalfWidth = 40.0f;
    kShape.m_oCentreX = [](float fZ) { return 8.0f * Wm3::Mathf::Sin(fZ / 90.0f); };
    kShape.m_oHeight = [](float fX, float fZ) {
        // Falling gently, rolling, bumpy between 220 and 300, a ledge 2
        // units down at 330, a kicker (1 unit up over 5, then a drop) at
        // 400, a cross slope after 480.
        float fHeight = -0.02f * fZ + 1.5f * Wm3::Mathf::Sin(fZ / 45.0f);
        fHeight += 0.2f * Wm3::Mathf::Sin(fZ * 1.3f) * Window(fZ, 220.0f, 300.0f);
        // Vertex rows are 2.5 apart, so the drop spreads over the squares between z = 330 and z =
        // 332.5.
        fHeight -= 2.0f * Window(fZ, 332.0f, 1000.0f);
        // The rows at 400, 402.5 and 405 rise by 0, 0.5 and 1; the limit of 406 keeps the row at
        // 405 in, and the one at 407.5 is back down.
        if (fZ >= 400.0f && fZ < 406.0f)
            fHeight += (fZ - 400.0f) * 0.2f;
        fHeight += 0.04f * fX * Window(fZ, 480.0f, 800.0f);
        return fHeight;
    };
    // A kerb across the course and a block in the rider's way; both stand
    // on the ground, which falls by about 2 units by z = 100.
    kShape.m_kBlocks.push_back(Block{Wm3::Vector3f(-40.0f, -3.0f, 100.0f), Wm3::Vector3f(40.0f, -0.5f, 101.0f), WOOD});
    // The ground here is at about -5.4, so the top at -4.6 stands some 0.8 above it.
    kShape.m_kBlocks.push_back(Block{Wm3::Vector3f(9.5f, -8.0f, 300.0f), Wm3::Vector3f(13.5f, -4.6f, 302.0f), WOOD});
    kShape.m_oMaterial = [](float fX, float fZ) {
        // Tested first, so the outer strips are off-road at every z. The limits are multiples of
        // the 2.5 cell size, which puts the patch edges on square edges.
        if (Wm3::Mathf::FAbs(fX) > 25.0f)
            return static_cast<int>(OFFROAD);
        if (fZ < 120.0f)
            return static_cast<int>(STREET);
        if (fZ < 220.0f)
            return static_cast<int>(OFFROAD);
        if (fZ < 400.0f)
            return static_cast<int>(TRACK);
        if (fZ < 440.0f)
            return static_cast<int>(WOOD);
        if (fZ < 600.0f)
            return static_cast<int>(STREET);
        return static_cast<int>(OFFROAD);
    };
    return kShape;
}

RigTrack::Shape RigTrack::Dense()
{
    Shape kShape;
    kShape.m_fLength = 1000.0f;
    kShape.m_fHalfWidth = 250.0f;
    kShape.m_fCellSize = 1.0f;
    kShape.m_oCentreX = [](float fZ) { return 30.0f * Wm3::Mathf::Sin(fZ / 120.0f); };
    kShape.m_oHeight = [](float fX, float fZ) {
        // The last term repeats every 3 to 4 units, too short for the default squares of 2.5 to
        // follow, hence the cell size of 1.
        return -0.01f * fZ + 1.2f * Wm3::Mathf::Sin(fZ / 60.0f) + 0.8f * Wm3::Mathf::Sin(fX / 45.0f) +
               0.04f * Wm3::Mathf::Sin(2.1f * fX + 0.3f * fZ) * Wm3::Mathf::Cos(1.7f * fZ - 0.4f * fX);
    };
    kShape.m_oMaterial = [](float, float fZ) {
        // Stretches of 125 units cycle through street, track, street and off-road: z = 700 is in
        // stretch 5, and 5 % 4 = 1 gives track.
        const int iStretch = FloatToInt(Wm3::Mathf::Floor(fZ / 125.0f)) % 4;
        return iStretch == 1 ? static_cast<int>(TRACK) : iStretch == 3 ? static_cast<int>(OFFROAD)
                                                                       : static_cast<int>(STREET);
    };
    return kShape;
}

RigTrack::RigTrack(const Shape& rkShape, bool bFineCells)
    : m_spkSoup(BuildSoup(rkShape)), m_kCurve(BuildCentreLine(rkShape))
{
    BuildWorld(bFineCells);
}

RigTrack::RigTrack(Wm3::Pointer<Collision::PolySoup> spkSoup, Wm3::Pointer<Wm3::SegmentedCurvef> spkCurve,
                   bool bFineCells)
    : m_spkSoup(std::move(spkSoup)), m_kCurve(spkCurve)
{
    BuildWorld(bFineCells);
}

// Shares the soup and the curve by pointer; only the grid is built anew, so fine and plain cells
// can be compared on the same triangles.
RigTrack::RigTrack(const RigTrack& rkOther, bool bFineCells)
    : m_spkSoup(rkOther.m_spkSoup), m_kCurve(rkOther.m_kCurve.GetCurve())
{
    BuildWorld(bFineCells);
}

void RigTrack::BuildWorld(bool bFineCells)
{
    // The settings and bounds go in before BuildSpatial, and the soup is added only once the grid
    // exists.
    Collision::Grid2DBuild kBuild;
    kBuild.SetFineCells(bFineCells);
    kBuild.SetCellSize(kGridCellSize);
    kBuild.SetSubdivision(kGridSubdivision);
    kBuild.SetBounds(m_spkSoup->GetBoxes());
    m_kWorld.BuildSpatial(kBuild);
    m_kWorld.AddStatic(m_spkSoup);
}

// On a miss rkPoint keeps its old value, so test the result before using it.
bool RigTrack::FindGround(float fX, float fZ, Wm3::Vector3f& rkPoint)
{
    Collision::RaySegmentInfo kInfo;
    if (!m_kWorld.SegmentQuery(kInfo, Wm3::Vector3f(fX, kQueryHeight, fZ), Wm3::Vector3f(fX, -kQueryHeight, fZ),
                               0xFFFFFFFFu))
        return false;
    rkPoint = kInfo.m_kPoint;
    return true;
}
