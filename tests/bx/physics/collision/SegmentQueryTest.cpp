#include "bx/physics/collision/Object.h"
#include "bx/physics/collision/RaySegmentInfo.h"
#include "tests/bx/physics/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const PhysMaterial* Table(int i)
{
    return &PhysMaterial::GetTable()[i];
}

// Ground over (0, 0) to (20, 20) at y = 0 twice, first as track, then as
// wall; inner cells of 5, outer cells of 10.
std::unique_ptr<Collision::PolySoup> DoubleGround()
{
    auto pkSoup = std::make_unique<Collision::PolySoup>();
    AddTableNames(*pkSoup);
    AddGround(*pkSoup, 0, 0, 20, 20, 0, 2);
    AddGround(*pkSoup, 0, 0, 20, 20, 0, 3);
    AddOutline(*pkSoup);
    return pkSoup;
}

// A query result that no query writes.
Collision::RaySegmentInfo Untouched()
{
    Collision::RaySegmentInfo kInfo;
    kInfo.m_pkMaterial = &PhysMaterial::GetTable()[4];
    kInfo.m_fFraction = -3.0f;
    kInfo.m_kPoint = Vector3f(-7, -7, -7);
    kInfo.m_kNormal = Vector3f(-8, -8, -8);
    return kInfo;
}

TEST(SegmentQuery, ReportsTheNearestHitAndKeepsTheFirstOfEqualOnes)
{
    TestWorld kWorld(DoubleGround(), 5.0f, 2);
    Collision::RaySegmentInfo kInfo = Untouched();
    ASSERT_TRUE(kWorld.kSystem.SegmentQuery(kInfo, Vector3f(3, 1, 3), Vector3f(3, -1, 3), 0xffffffffu));
    EXPECT_EQ(kInfo.m_pkMaterial, Table(2));
    EXPECT_EQ(kInfo.m_fFraction, 0.5f);
    EXPECT_EQ(kInfo.m_kPoint, Vector3f(3, 0, 3));
    EXPECT_EQ(kInfo.m_kNormal, Vector3f(0, 1, 0));

    // Starting just below the ground, the line test still finds it.
    ASSERT_TRUE(kWorld.kSystem.SegmentQuery(kInfo, Vector3f(3, -0.01f, 3), Vector3f(3, -1, 3), 0xffffffffu));
    EXPECT_NEAR(kInfo.m_fFraction, 0.01f / 0.99f, 1e-6f);
    EXPECT_EQ(kInfo.m_pkMaterial, Table(2));
}

TEST(SegmentQuery, ReportsNothingAndTouchesOnlyTheFractionWithoutAHit)
{
    TestWorld kWorld(DoubleGround(), 5.0f, 2);
    Collision::System kEmpty;
    struct Case
    {
        const char* what;
        Collision::System* world;
        Vector3f from, to;
        unsigned int mask;
    };
    const float kNaN = std::nanf("");
    const std::vector<Case> kCases = {
        {"from a point to itself", &kWorld.kSystem, {3, 0, 3}, {3, 0, 3}, 0xffffffffu},
        {"upward through the ground's back", &kWorld.kSystem, {3, -1, 3}, {3, 1, 3}, 0xffffffffu},
        {"too short to reach the ground", &kWorld.kSystem, {3, 1.2f, 3}, {3, 0.2f, 3}, 0xffffffffu},
        {"a mask without bit 0", &kWorld.kSystem, {3, 1, 3}, {3, -1, 3}, 0xfffffffeu},
        {"a start that is not finite", &kWorld.kSystem, {kNaN, 1, 3}, {3, -1, 3}, 0xffffffffu},
        {"an end that is not finite", &kWorld.kSystem, {3, 1, 3}, {3, -INFINITY, 3}, 0xffffffffu},
        {"a world without a grid", &kEmpty, {3, 1, 3}, {3, -1, 3}, 0xffffffffu},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.what);
        Collision::RaySegmentInfo kInfo = Untouched();
        EXPECT_FALSE(rkCase.world->SegmentQuery(kInfo, rkCase.from, rkCase.to, rkCase.mask));
        EXPECT_EQ(kInfo.m_fFraction, 1.05f);
        EXPECT_EQ(kInfo.m_pkMaterial, Table(4));
        EXPECT_EQ(kInfo.m_kPoint, Vector3f(-7, -7, -7));
        EXPECT_EQ(kInfo.m_kNormal, Vector3f(-8, -8, -8));
    }
}

// An object that reports a hit at a set fraction with its own material.
class Target : public Collision::Object
{
public:
    Target(float fFraction, PhysMaterial* pkMaterial) : m_fFraction(fFraction), m_pkMaterial(pkMaterial) {}

    bool IntersectSegment(Collision::RaySegmentInfo& rkInfo, const Vector3f& rkFrom, const Vector3f& rkTo) override
    {
        rkInfo.m_pkMaterial = m_pkMaterial;
        rkInfo.m_fFraction = m_fFraction;
        rkInfo.m_kPoint = rkFrom + (rkTo - rkFrom) * m_fFraction;
        rkInfo.m_kNormal = Vector3f(1, 0, 0);
        return true;
    }

private:
    float m_fFraction;
    PhysMaterial* m_pkMaterial;
};

TEST(SegmentQuery, AsksTheObjectsOfTheCellsWhoseGroupMatchesTheMask)
{
    struct Case
    {
        const char* what;
        float fraction;
        unsigned int group, flags, mask;
        int material;
    };
    const std::vector<Case> kCases = {
        {"an object nearer than the ground", 0.3f, 1, Collision::Object::QUERYABLE, 0xffffffffu, 4},
        {"an object farther than the ground", 0.7f, 1, Collision::Object::QUERYABLE, 0xffffffffu, 2},
        {"an object as near as the ground", 0.5f, 1, Collision::Object::QUERYABLE, 0xffffffffu, 2},
        {"an object outside the mask", 0.3f, 4, Collision::Object::QUERYABLE, 3, 2},
        {"an object that answers no queries", 0.3f, 1, Collision::Object::DYNAMIC, 0xffffffffu, 2},
        {"objects only", 0.7f, 4, Collision::Object::QUERYABLE, 4, 4},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.what);
        TestWorld kWorld(DoubleGround(), 5.0f, 2);
        Target kTarget(rkCase.fraction, &PhysMaterial::GetTable()[4]);
        kTarget.SetGroup(rkCase.group);
        kTarget.SetFlags(rkCase.flags);
        kTarget.SetBox(Vector3f(-0.5f, -1, -0.5f), Vector3f(0.5f, 1, 0.5f));
        kWorld.kSystem.AddObject(&kTarget, Translation(Vector3f(3, 0, 3)));
        Collision::RaySegmentInfo kInfo;
        ASSERT_TRUE(kWorld.kSystem.SegmentQuery(kInfo, Vector3f(3, 1, 3), Vector3f(3, -1, 3), rkCase.mask));
        EXPECT_EQ(kInfo.m_pkMaterial, Table(rkCase.material));
    }
}

// Up-facing walls in planes x = const whose three corners have distinct
// shadows on the ground (so cells list them), crossed at (x, 0, 1) by a
// segment along +x with hit points that round exactly.
void AddCrossWall(Collision::PolySoup& rkSoup, float fX, int iMaterial)
{
    AddTriangle(rkSoup, Vector3f(fX, -2, -1), Vector3f(fX, -2, 1), Vector3f(fX, 2, 2), iMaterial);
}

std::unique_ptr<Collision::PolySoup> CrossWalls(std::initializer_list<std::pair<float, int>> kWalls)
{
    auto pkSoup = std::make_unique<Collision::PolySoup>();
    AddTableNames(*pkSoup);
    for (const auto& [fX, iMaterial] : kWalls)
        AddCrossWall(*pkSoup, fX, iMaterial);
    pkSoup->AddBox(Collision::BoundingBox{Vector3f(-10, -5, -10), Vector3f(20, 5, 10)});
    return pkSoup;
}

TEST(SegmentQuery, OnEqualFractionsTheCellVisitedFirstWins)
{
    // Walls 2 ahead of the start (x = 6) and 2 behind it (x = 2), in the
    // inner cells x 5..10 and x 0..5. The walk visits x 0..5 first, so the
    // wall behind the start wins, though it comes later in the soup.
    TestWorld kWorld(CrossWalls({{6.0f, 3}, {2.0f, 4}}), 5.0f, 2);
    Collision::RaySegmentInfo kInfo;
    ASSERT_TRUE(kWorld.kSystem.SegmentQuery(kInfo, Vector3f(4, 0, 1), Vector3f(12, 0, 1), 1));
    EXPECT_EQ(kInfo.m_fFraction, 0.25f);
    EXPECT_EQ(kInfo.m_kPoint, Vector3f(2, 0, 1));
    EXPECT_EQ(kInfo.m_pkMaterial, Table(4));
}

TEST(SegmentQuery, ASegmentWithinOneCellIsAnsweredByThatCellAlone)
{
    // Walls 0.9 behind the segments' starts: one in the segment's own cell,
    // the other in the neighbouring cell, which the query never asks.
    TestWorld kWorld(CrossWalls({{2.6f, 3}, {4.6f, 4}}), 5.0f, 2);
    Collision::RaySegmentInfo kInfo;
    ASSERT_TRUE(kWorld.kSystem.SegmentQuery(kInfo, Vector3f(3.5f, 0, 1), Vector3f(4.5f, 0, 1), 1));
    EXPECT_EQ(kInfo.m_pkMaterial, Table(3));
    EXPECT_NEAR(kInfo.m_fFraction, 0.9f, 1e-5f);
    EXPECT_FALSE(kWorld.kSystem.SegmentQuery(kInfo, Vector3f(5.5f, 0, 1), Vector3f(6.5f, 0, 1), 1));
}

TEST(SegmentQuery, ADiagonalWalkMissesATriangleInACellItOnlyCutsThrough)
{
    // The segment from inner cell (0, 0) to (1, 1) passes through cell
    // (1, 0), where an up-facing triangle lies under it at y = -0.2.
    auto pkSoup = std::make_unique<Collision::PolySoup>();
    AddTableNames(*pkSoup);
    AddTriangle(*pkSoup, Vector3f(5.1f, -0.2f, 3), Vector3f(5.1f, -0.2f, 4.95f), Vector3f(9.9f, -0.2f, 4.95f), 0);
    pkSoup->AddBox(Collision::BoundingBox{Vector3f(0, -1, 0), Vector3f(10, 1, 10)});
    TestWorld kWorld(std::move(pkSoup), 5.0f, 2);
    Collision::RaySegmentInfo kInfo;
    ASSERT_TRUE(kWorld.kSystem.SegmentQuery(kInfo, Vector3f(5.8f, 1, 4.6f), Vector3f(5.8f, -1, 4.6f), 1));
    EXPECT_FALSE(kWorld.kSystem.SegmentQuery(kInfo, Vector3f(1, 1, 1), Vector3f(9, -1, 7), 1));
}

}  // namespace
