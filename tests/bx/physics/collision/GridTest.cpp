/*
 * Checks how the collision grid is sized, divided and filled, on layouts small enough to work out
 * by hand. Small helpers turn boxes on the ground into build parameters and read back an inner
 * cell's triangles. The tests go from mapping a coordinate to a cell, through the build's
 * parameters and rectangle, to filing triangles and moving objects; lists are compared in order,
 * so the filing order is part of what must hold. The last test covers the run-time types. No state
 * is shared, as each test makes its own grids and worlds.
 */
#include "bx/physics/collision/CellSpace.h"
#include "bx/physics/collision/ConvexHullObject.h"
#include "bx/physics/collision/Grid2D.h"
#include "bx/physics/collision/Grid2DBuild.h"
#include "bx/physics/collision/InnerCell2D.h"
#include "bx/physics/collision/Info.h"
#include "bx/physics/collision/Material.h"
#include "bx/physics/collision/Object.h"
#include "bx/physics/collision/ObjectColInfo.h"
#include "bx/physics/collision/ObjectLink.h"
#include "bx/physics/collision/PolySoupObjectType.h"
#include "bx/physics/collision/RaySegmentInfo.h"
#include "bx/physics/collision/SpatialPartition.h"
#include "tests/bx/physics/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

Wm3::TArray<Collision::BoundingBox> Boxes(std::initializer_list<Collision::BoundingBox> kBoxes)
{
    Wm3::TArray<Collision::BoundingBox> kArray;
    for (const Collision::BoundingBox& rkBox : kBoxes)
        kArray.Append(rkBox);
    return kArray;
}

// The arguments are passed on unsorted, which lets a test make an inverted or empty box. The
// height of 0 to 1 plays no part in the grid's rectangle, which has only x and z.
Collision::BoundingBox GroundBox(float fMinX, float fMinZ, float fMaxX, float fMaxZ)
{
    return Collision::BoundingBox{Vector3f(fMinX, 0, fMinZ), Vector3f(fMaxX, 1, fMaxZ)};
}

// With an empty list SetBounds is not called at all, which leaves a build without outline boxes, a
// case the refusal test needs.
Collision::Grid2DBuild MakeBuild(float fCellSize, int iSubdivision,
                                 std::initializer_list<Collision::BoundingBox> kBoxes)
{
    Collision::Grid2DBuild kBuild;
    kBuild.SetCellSize(fCellSize);
    kBuild.SetSubdivision(iSubdivision);
    if (kBoxes.size() > 0)
        kBuild.SetBounds(Boxes(kBoxes));
    return kBuild;
}

std::vector<unsigned int> TrianglesOf(const Collision::InnerCell2D& rkCell)
{
    return std::vector<unsigned int>(rkCell.GetTriangles(), rkCell.GetTriangles() + rkCell.GetTriangleQuantity());
}

// Takes the outer cell (x, z) and the inner cell (i, j) within it. Inner cells are stored row by
// row along x, so with a subdivision of 2, (1, 1) is entry 1 + 1 * 2 = 3. The outer cell must be
// divided, since m_akInner is used without a null check.
const Collision::InnerCell2D& Inner(const Collision::Grid2D& rkGrid, int x, int z, int i, int j)
{
    const Collision::OuterCell2D& rkOuter = rkGrid.GetOuterCell(x, z);
    return rkOuter.m_akInner[i + j * rkOuter.m_kInnerSpace.m_iCountX];
}

TEST(CellSpace, MapsBordersToTheCellTheyStartAndClampsEverythingElse)
{
    const Collision::CellSpace kSpace{10.0f, -20.0f, 100.0f, 4, 3};
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float value;
        int x, z;
    };
    // Here x runs from 10 to 410 in four cells and z from -20 to 280 in three. 110 is the border
    // where x cell 1 starts, and in z it gives (110 + 20) / 100 = 1.3, so cell 1 too. 410 would be
    // x cell 4 and is clamped to 3. NaN goes to cell 0.
    const std::vector<Case> kCases = {
        {10.0f, 0, 0},         {109.99f, 0, 1},   {110.0f, 1, 1},   {310.0f, 3, 2},
        {410.0f, 3, 2},        {9.0f, 0, 0},      {1e9f, 3, 2},     {kNaN, 0, 0},
        {-INFINITY, 0, 0},     {INFINITY, 3, 2},  {-20.0f, 0, 0},   {180.0f, 1, 2},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.value);
        EXPECT_EQ(kSpace.MapX(rkCase.value), rkCase.x);
        EXPECT_EQ(kSpace.MapZ(rkCase.value), rkCase.z);
    }
}

// A build of another type than Grid2DBuild, which Grid2D::Build has to refuse by returning false.
class OtherBuild : public Collision::SpatialBuild
{
};

TEST(Grid2DBuild, RefusesParametersThatGiveNoGridOrTooManyCells)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        Collision::Grid2DBuild build;
    };
    std::vector<Case> kCases;
    kCases.push_back({"no outline boxes", MakeBuild(5.0f, 20, {})});
    // From here on the box is a valid 100 x 100 wherever the cell size or the subdivision is the
    // subject, so that nothing else can cause the refusal.
    kCases.push_back({"cell size 0", MakeBuild(0.0f, 20, {GroundBox(0, 0, 100, 100)})});
    kCases.push_back({"a negative cell size", MakeBuild(-5.0f, 20, {GroundBox(0, 0, 100, 100)})});
    kCases.push_back({"a NaN cell size", MakeBuild(kNaN, 20, {GroundBox(0, 0, 100, 100)})});
    kCases.push_back({"an infinite cell size", MakeBuild(INFINITY, 20, {GroundBox(0, 0, 100, 100)})});
    kCases.push_back({"subdivision 0", MakeBuild(5.0f, 0, {GroundBox(0, 0, 100, 100)})});
    kCases.push_back({"a negative subdivision", MakeBuild(5.0f, -3, {GroundBox(0, 0, 100, 100)})});
    // Would put 5000 * 5000 = 25 million inner cells in a single outer cell.
    kCases.push_back({"a subdivision of 5000", MakeBuild(5.0f, 5000, {GroundBox(0, 0, 100, 100)})});
    kCases.push_back({"an outline without extent in x", MakeBuild(5.0f, 20, {GroundBox(7, 0, 7, 100)})});
    kCases.push_back({"an inverted outline", MakeBuild(5.0f, 20, {GroundBox(100, 100, 0, 0)})});
    kCases.push_back({"an infinite outline", MakeBuild(5.0f, 20, {GroundBox(0, 0, INFINITY, 100)})});
    kCases.push_back({"a NaN outline", MakeBuild(5.0f, 20, {GroundBox(0, kNaN, 100, 100)})});
    // Each end is a finite float, but their difference of 6e38 exceeds the largest float, about
    // 3.4e38, and becomes infinite.
    kCases.push_back({"an extent past the float range", MakeBuild(5.0f, 20, {GroundBox(-3e38f, 0, 3e38f, 100)})});
    // Outer cells are 5 * 20 = 100 wide, so each side has 1e7 / 100 = 100,000 of them.
    kCases.push_back({"10^10 outer cells", MakeBuild(5.0f, 20, {GroundBox(0, 0, 1e7f, 1e7f)})});
    // Only 250 x 250 outer cells, but 5000 x 5000 inner ones, so the inner cells need a limit of
    // their own.
    kCases.push_back({"25 million inner cells", MakeBuild(5.0f, 20, {GroundBox(0, 0, 25000, 25000)})});
    for (Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.what);
        // Each case goes through the grid itself and through both ways a world makes one. A
        // refusal has to leave the grid without inner cells and the world without a spatial
        // structure.
        Collision::Grid2D kGrid;
        EXPECT_FALSE(kGrid.Build(rkCase.build));
        EXPECT_EQ(kGrid.GetInnerCellQuantity(), 0);
        Collision::System kWorld;
        EXPECT_EQ(kWorld.CreateSpatial(rkCase.build), nullptr);
        EXPECT_FALSE(kWorld.BuildSpatial(rkCase.build));
        EXPECT_EQ(kWorld.GetSpatial(), nullptr);
    }
    Collision::Grid2D kGrid;
    EXPECT_FALSE(kGrid.Build(OtherBuild()));
}

TEST(Grid2DBuild, SetBoundsKeepsEarlierBoxesButTakesTheRectangleFromTheNewOnes)
{
    Collision::Grid2DBuild kBuild;
    // An empty array is refused and adds nothing: the count below is 2 + 1 = 3 from the other two
    // calls.
    EXPECT_FALSE(kBuild.SetBounds(Wm3::TArray<Collision::BoundingBox>()));
    ASSERT_TRUE(kBuild.SetBounds(Boxes({GroundBox(0, 0, 10, 10), GroundBox(-5, 2, 3, 40)})));
    ASSERT_TRUE(kBuild.SetBounds(Boxes({GroundBox(100, 200, 150, 260)})));
    EXPECT_EQ(kBuild.GetOutline().GetQuantity(), 3);
    const Collision::Rectangle& rkRectangle = kBuild.GetRectangle();
    EXPECT_EQ(rkRectangle.m_fMinX, 100.0f);
    EXPECT_EQ(rkRectangle.m_fMinZ, 200.0f);
    EXPECT_EQ(rkRectangle.m_fMaxX, 150.0f);
    EXPECT_EQ(rkRectangle.m_fMaxZ, 260.0f);
}

TEST(Grid2D, CountsWholeOuterCellsFromTheBuildRectangle)
{
    // Outer cells of 10: x from 0 to 30 is exactly 3 cells, z from 0 to 10.5
    // needs 2.
    Collision::Grid2D kGrid;
    ASSERT_TRUE(kGrid.Build(MakeBuild(5.0f, 2, {GroundBox(0, 0, 30, 10.5f)})));
    EXPECT_EQ(kGrid.GetOuterSize(), 10.0f);
    EXPECT_EQ(kGrid.GetWidth(), 3);
    EXPECT_EQ(kGrid.GetHeight(), 2);
    // The rectangle is enlarged to whole outer cells, so z ends at 2 * 10 = 20 and not at 10.5.
    // The box covers all 6 outer cells, and each is divided into 2 x 2.
    EXPECT_EQ(kGrid.GetRectangle().m_fMaxX, 30.0f);
    EXPECT_EQ(kGrid.GetRectangle().m_fMaxZ, 20.0f);
    EXPECT_EQ(kGrid.GetInnerCellQuantity(), 6 * 4);
}

TEST(Grid2D, DividesOnlyTheOuterCellsUnderTheOutlineInIndexOrder)
{
    // The rectangle (1, 1) to (30, 10.5) gives 3 x 1 outer cells of 10; the
    // boxes lie over the first and the last.
    Collision::Grid2D kGrid;
    // The grid starts at the rectangle's corner and not at a multiple of the cell size, so it
    // spans x from 1 to 31. The second box begins at (25 - 1) / 10 = 2.4, in outer cell 2, and
    // nothing lies over cell 1.
    ASSERT_TRUE(kGrid.Build(MakeBuild(5.0f, 2, {GroundBox(1, 1, 2, 2), GroundBox(25, 10.2f, 30, 10.5f)})));
    ASSERT_EQ(kGrid.GetWidth(), 3);
    ASSERT_EQ(kGrid.GetHeight(), 1);
    EXPECT_EQ(kGrid.GetInnerCellQuantity(), 2 * 4);
    EXPECT_NE(kGrid.GetOuterCell(0, 0).m_akInner, nullptr);
    EXPECT_EQ(kGrid.GetOuterCell(1, 0).m_akInner, nullptr);
    ASSERT_NE(kGrid.GetOuterCell(2, 0).m_akInner, nullptr);
    // The inner cells of all outer cells lie in one array. The undivided cell 1 takes no room
    // there, so the cells of outer cell 2 follow directly after the 4 of outer cell 0.
    EXPECT_EQ(kGrid.GetOuterCell(2, 0).m_akInner - kGrid.GetOuterCell(0, 0).m_akInner, 4);
    // Outer cell 2 starts at x = 1 + 2 * 10 = 21, and its inner column 1 lies 5 further, at 26;
    // row 1 starts at z = 1 + 5 = 6.
    const Collision::Rectangle& rkInner = Inner(kGrid, 2, 0, 1, 1).GetRectangle();
    EXPECT_EQ(rkInner.m_fMinX, 26.0f);
    EXPECT_EQ(rkInner.m_fMinZ, 6.0f);
    EXPECT_EQ(rkInner.m_fMaxX, 31.0f);
    EXPECT_EQ(rkInner.m_fMaxZ, 11.0f);
}

TEST(Grid2D, ABuildObjectUsedAgainStillDividesTheCellsUnderItsFirstBoxes)
{
    // The first call's boxes lie inside the second grid's rectangle (outer
    // cell (1, 0)) and outside it (clamped to (2, 0)); the second call's boxes
    // span the rectangle (100, 0) to (400, 200) and lie over (0, 0) and (2, 1).
    Collision::Grid2DBuild kBuild =
        MakeBuild(5.0f, 20, {GroundBox(210, 20, 250, 50), GroundBox(500, -100, 600, -50)});
    ASSERT_TRUE(kBuild.SetBounds(Boxes({GroundBox(100, 0, 110, 10), GroundBox(390, 190, 400, 200)})));
    Collision::Grid2D kGrid;
    ASSERT_TRUE(kGrid.Build(kBuild));
    EXPECT_EQ(kGrid.GetRectangle().m_fMinX, 100.0f);
    ASSERT_EQ(kGrid.GetWidth(), 3);
    ASSERT_EQ(kGrid.GetHeight(), 2);
    // Indexed by z, then x. The earlier box at x 210 gives (210 - 100) / 100 = 1.1 and so divides
    // cell 1; the one at 500 gives 4, clamped to 2. Without the earlier boxes (1, 0) and (2, 0)
    // would stay undivided.
    const bool kDivided[2][3] = {{true, true, true}, {false, false, true}};
    for (int z = 0; z < 2; ++z)
    {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(kGrid.GetOuterCell(x, z).m_akInner != nullptr, kDivided[z][x]) << x << ", " << z;
    }
}

TEST(Grid2D, FilesATriangleInTheInnerCellsItOverlapsByArea)
{
    // Inner cells of 5, outer cells of 10, one outer row of two cells.
    auto pkSoup = std::make_unique<Collision::PolySoup>();
    AddTableNames(*pkSoup);
    AddTriangle(*pkSoup, {1, 0, 1}, {1, 0, 2}, {2, 0, 1}, 0);          // 0: inside inner (0, 0)
    AddTriangle(*pkSoup, {4, 0, 1}, {4, 0, 2}, {6, 0, 1}, 0);          // 1: across x = 5
    AddTriangle(*pkSoup, {2, 0, 1}, {5, 0, 3}, {5, 0, 1}, 0);          // 2: touches x = 5 only
    AddTriangle(*pkSoup, {9, 0, 1}, {9, 0, 2}, {11, 0, 1}, 0);         // 3: across the outer border
    AddTriangle(*pkSoup, {10, 0, 1}, {10, 0, 3}, {12, 0, 2}, 0);       // 4: touches x = 10 from the right
    AddTriangle(*pkSoup, {5, 0, 5}, {5, 0, 8}, {8, 0, 5}, 0);          // 5: touches inner (0, 0) at a corner
    AddTriangle(*pkSoup, {-3, 0, 2}, {-3, 0, 3}, {-1, 0, 2}, 0);       // 6: outside the grid
    AddTriangle(*pkSoup, {16, 0, 6}, {16, 0, 7}, {16, 3, 7}, 0);       // 7: a wall with a vertical edge
    // Given by hand and not by AddOutline, which would stretch the box to triangle 6 at x = -3 and
    // move all cell borders.
    pkSoup->AddBox(GroundBox(0, 0, 20, 10));
    // The world takes over the soup and pkSoup is null from here on, which is why the check below
    // goes through m_pkSoup.
    TestWorld kWorld(std::move(pkSoup), 5.0f, 2);
    const Collision::Grid2D& rkGrid = kWorld.Grid();
    ASSERT_EQ(rkGrid.GetWidth(), 2);
    ASSERT_EQ(rkGrid.GetHeight(), 1);

    using List = std::vector<unsigned int>;
    // Lists are in rising triangle order. Triangle 2 ends exactly at x = 5 and appears only here,
    // while triangle 1 crosses that border and is also in the next cell.
    EXPECT_EQ(TrianglesOf(Inner(rkGrid, 0, 0, 0, 0)), (List{0, 1, 2}));
    EXPECT_EQ(TrianglesOf(Inner(rkGrid, 0, 0, 1, 0)), (List{1, 3}));
    EXPECT_EQ(TrianglesOf(Inner(rkGrid, 0, 0, 0, 1)), (List{}));
    EXPECT_EQ(TrianglesOf(Inner(rkGrid, 0, 0, 1, 1)), (List{5}));
    EXPECT_EQ(TrianglesOf(Inner(rkGrid, 1, 0, 0, 0)), (List{3, 4}));
    EXPECT_EQ(TrianglesOf(Inner(rkGrid, 1, 0, 1, 0)), (List{}));
    // Triangle 7 stands at x = 16 inside this cell, but seen from above it is only a line without
    // area, so it is not filed.
    EXPECT_EQ(TrianglesOf(Inner(rkGrid, 1, 0, 1, 1)), (List{}));
    EXPECT_EQ(Inner(rkGrid, 0, 0, 0, 0).GetSoup(), kWorld.m_pkSoup.get());
    // A cell that received no triangle has no soup either.
    EXPECT_EQ(Inner(rkGrid, 0, 0, 0, 1).GetSoup(), nullptr);
}

TEST(Grid2D, RefusesASecondSoup)
{
    auto pkSoup = std::make_unique<Collision::PolySoup>();
    AddTableNames(*pkSoup);
    AddGround(*pkSoup, 0, 0, 10, 10, 0, 0);
    AddOutline(*pkSoup);
    TestWorld kWorld(std::move(pkSoup), 5.0f, 2);
    Collision::PolySoup kOther;
    AddGround(kOther, 0, 0, 10, 10, 1, 0);
    PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), &kOther);
    // Another soup, the same soup again and null are all refused, and the count at the end shows
    // that the cell still has just the first ground's two triangles.
    EXPECT_FALSE(kWorld.kSystem.AddStatic(&kOther));
    EXPECT_FALSE(kWorld.kSystem.AddStatic(kWorld.m_pkSoup.get()));
    EXPECT_FALSE(kWorld.kSystem.AddStatic(nullptr));
    EXPECT_EQ(Inner(kWorld.Grid(), 0, 0, 0, 0).GetTriangleQuantity(), 2);
}

TEST(Grid2D, FilesObjectsInWalkOrderNewestFirstAndAtMostSixteenCells)
{
    // Two outer cells of 10 side by side, inner cells of 2.5.
    Collision::Grid2DBuild kBuild = MakeBuild(2.5f, 4, {GroundBox(0, 0, 20, 10)});
    Collision::System kWorld;
    ASSERT_TRUE(kWorld.BuildSpatial(kBuild));

    // A box from x 8 to 13, z 1 to 3: outer cell 0's inner column 3 and
    // outer cell 1's columns 0 to 2, rows 0 and 1.
    Collision::Object kWide;
    kWide.SetBox(Vector3f(-2.5f, 0, -1), Vector3f(2.5f, 1, 1));
    kWorld.AddObject(&kWide, Translation(Vector3f(10.5f, 0, 2)));
    // The walk finishes one outer cell before the next, and within each goes along x first, then
    // z. That is why (7.5, 2.5) of outer cell 0 comes before (10, 0) of outer cell 1.
    const std::vector<std::pair<float, float>> kExpected = {{7.5f, 0},  {7.5f, 2.5f}, {10, 0},
                                                            {12.5f, 0}, {10, 2.5f},   {12.5f, 2.5f}};
    ASSERT_EQ(kWide.GetCellQuantity(), static_cast<int>(kExpected.size()));
    for (int i = 0; i < kWide.GetCellQuantity(); ++i)
    {
        EXPECT_EQ(kWide.GetCell(i)->GetRectangle().m_fMinX, kExpected[static_cast<size_t>(i)].first) << i;
        EXPECT_EQ(kWide.GetCell(i)->GetRectangle().m_fMinZ, kExpected[static_cast<size_t>(i)].second) << i;
    }

    // A later object in the same cell comes first in its list.
    Collision::Object kSmall;
    kSmall.SetBox(Vector3f(-0.1f, 0, -0.1f), Vector3f(0.1f, 1, 0.1f));
    // The box spans x from 10.9 to 11.1 and z from 0.9 to 1.1, so it fits in the one cell at (10,
    // 0), where kWide is already filed.
    kWorld.AddObject(&kSmall, Translation(Vector3f(11, 0, 1)));
    ASSERT_EQ(kSmall.GetCellQuantity(), 1);
    // The list head is no link itself; the first object is behind its GetNext.
    const Collision::ListNode& rkList = kSmall.GetCell(0)->GetObjectList();
    EXPECT_EQ(static_cast<const Collision::ObjectLink*>(rkList.GetNext())->m_pkObject, &kSmall);
    EXPECT_EQ(static_cast<const Collision::ObjectLink*>(rkList.GetNext()->GetNext())->m_pkObject, &kWide);

    // A box over 5 x 5 inner cells keeps the first 16 in walk order.
    Collision::Object kHuge;
    kHuge.SetBox(Vector3f(-6, 0, -6), Vector3f(6, 1, 6));
    kWorld.AddObject(&kHuge, Translation(Vector3f(6.5f, 0, 5)));
    // Outer cell 0 comes first in the walk and its 4 x 4 cells already use up the limit, so no
    // cell of outer cell 1 is kept. The last one is column 3, row 3, at 3 * 2.5 = 7.5.
    ASSERT_EQ(kHuge.GetCellQuantity(), Collision::Object::MAX_CELLS);
    EXPECT_EQ(kHuge.GetCell(0)->GetRectangle().m_fMinX, 0.0f);
    EXPECT_EQ(kHuge.GetCell(15)->GetRectangle().m_fMinX, 7.5f);
    EXPECT_EQ(kHuge.GetCell(15)->GetRectangle().m_fMinZ, 7.5f);

    // Moved to x and z -5 to 7, it keeps only the 3 x 3 cells there.
    kWorld.UpdateObject(&kHuge, Translation(Vector3f(1, 0, 1)));
    EXPECT_EQ(kHuge.GetCellQuantity(), 9);
    EXPECT_EQ(kHuge.GetCell(8)->GetRectangle().m_fMinX, 5.0f);
    // The call returns false although it does take the object out of its cells, as the next line
    // shows, so the result must not be read as a failed removal.
    EXPECT_FALSE(kWorld.RemoveObject(&kHuge));
    EXPECT_EQ(kHuge.GetCellQuantity(), 0);
}

TEST(RunTimeTypes, NameTheirClassesAndChainToTheirBases)
{
    struct Case
    {
        const Wm3::Rtti& type;
        const char* name;
        const Wm3::Rtti* base;
    };
    // A null base marks the root of a hierarchy: Info, Object and SpatialPartition of Collision do
    // not chain to Wm3::Object, while the others with that ancestry reach it step by step.
    const std::vector<Case> kCases = {
        {Collision::Info::TYPE, "Collision.Info", nullptr},
        {Collision::RaySegmentInfo::TYPE, "Collision.RaySegmentInfo", &Collision::Info::TYPE},
        {Collision::ObjectColInfo::TYPE, "Collision.ObjectColInfo", &Collision::Info::TYPE},
        {Collision::Object::TYPE, "Collision.Object", nullptr},
        {Collision::ConvexHullObject::TYPE, "Collision.ConvexHullObject", &Collision::Object::TYPE},
        {Collision::POLY_SOUP_OBJECT_TYPE, "Collision.PolySoupObject", &Collision::Object::TYPE},
        {Collision::SpatialBuild::TYPE, "Collision.SpatialBuild", &Wm3::Object::TYPE},
        {Collision::SpatialInterface::TYPE, "Collision.SpatialInterface", &Wm3::Object::TYPE},
        {Collision::Grid2DBuild::TYPE, "Collision.Grid2DBuild", &Collision::SpatialBuild::TYPE},
        {Collision::Grid2D::TYPE, "Collision.Grid2D", &Collision::SpatialInterface::TYPE},
        {Collision::SpatialPartition::TYPE, "Collision.SpatialPartition", nullptr},
        {Collision::InnerCell2D::TYPE, "Collision.InnerCell2D", &Collision::SpatialPartition::TYPE},
        {Collision::Material::TYPE, "Collision.Material", &Wm3::Object::TYPE},
        {PhysMaterial::TYPE, "PhysMaterial", &Collision::Material::TYPE},
        {Collision::PolySoup::TYPE, "Collision.PolySoup", &Wm3::Object::TYPE},
    };
    for (const Case& rkCase : kCases)
    {
        // Converted to a string so that the characters are compared; two plain char pointers would
        // be compared by address. The base types below are meant to be compared by address, as
        // each class has one TYPE object.
        EXPECT_EQ(std::string(rkCase.type.GetName()), rkCase.name);
        EXPECT_EQ(rkCase.type.GetBaseType(), rkCase.base) << rkCase.name;
    }
    const Collision::Grid2D kGrid;
    // Wm3::Object is two steps up from Grid2D, through SpatialInterface, so this needs the whole
    // chain. The two refused types descend from Wm3::Object as well, but lie on other branches.
    EXPECT_TRUE(kGrid.IsDerived(Wm3::Object::TYPE));
    EXPECT_FALSE(kGrid.IsDerived(Collision::Grid2DBuild::TYPE));
    EXPECT_FALSE(kGrid.IsDerived(Collision::Material::TYPE));
    EXPECT_EQ(&Collision::InnerCell2D().GetType(), &Collision::InnerCell2D::TYPE);
}

}  // namespace
