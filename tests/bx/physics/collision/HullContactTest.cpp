#include "bx/physics/collision/ConvexHull.h"
#include "bx/physics/collision/ConvexHullObject.h"
#include "bx/physics/collision/ObjectColInfo.h"
#include "bx/physics/collision/PolySoupObjectType.h"
#include "tests/bx/physics/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

TEST(ConvexHull, ABoxHasItsCornersAndOutwardFacesInTheFixedOrder)
{
    Collision::ConvexHull kHull;
    EXPECT_EQ(kHull.m_iFaceQuantity + kHull.m_iVertexQuantity, 0);
    const float afBox[6] = {-1, -2, -3, 3, 2, 3};
    kHull.MakeBox(afBox);
    EXPECT_EQ(kHull.m_kCenter, Vector3f(1, 0, 0));
    ASSERT_EQ(kHull.m_iVertexQuantity, 8);
    EXPECT_EQ(kHull.m_akVertex[0], Vector3f(-2, -2, -3));
    EXPECT_EQ(kHull.m_akVertex[2], Vector3f(2, -2, 3));
    EXPECT_EQ(kHull.m_akVertex[7], Vector3f(-2, 2, 3));
    struct Face
    {
        Vector3f normal;
        float offset;
        int first;
    };
    const Face kFaces[6] = {{{0, -1, 0}, 2, 0}, {{0, 1, 0}, 2, 7}, {{0, 0, 1}, 3, 3},
                            {{1, 0, 0}, 2, 2},  {{0, 0, -1}, 3, 1}, {{-1, 0, 0}, 2, 0}};
    ASSERT_EQ(kHull.m_iFaceQuantity, 6);
    for (int f = 0; f < 6; ++f)
    {
        SCOPED_TRACE(f);
        EXPECT_EQ(kHull.m_akFace[f].m_kNormal, kFaces[f].normal);
        EXPECT_EQ(kHull.m_akFace[f].m_fOffset, kFaces[f].offset);
        EXPECT_EQ(kHull.m_akFace[f].m_aiIndex[0], kFaces[f].first);
        EXPECT_EQ(kHull.m_akFace[f].m_iIndexQuantity, 4);
    }
}

TEST(ConvexHullObject, FollowsItsHullAndAcceptsOnlyItsOwnTypes)
{
    Collision::ConvexHull kUpright;
    kUpright.MakeBox(Vector3f(-0.2f, 0.5f, -0.7f), Vector3f(0.2f, 1.5f, 0.9f));
    Collision::ConvexHullObject kObject;
    EXPECT_EQ(kObject.GetHull(), nullptr);
    EXPECT_EQ(kObject.GetNormalMode(), Collision::ConvexHullObject::NORMAL_NEAREST);
    kObject.SetHull(&kUpright);
    kObject.SetTransform(Translation(Vector3f(10, 0, 0)));
    const Collision::BoundingBox& rkBox = kObject.GetWorldBox();
    EXPECT_NEAR(rkBox.m_kMin.X(), 9.8f, 1e-5f);
    EXPECT_NEAR(rkBox.m_kMin.Y(), 0.5f, 1e-6f);
    EXPECT_NEAR(rkBox.m_kMin.Z(), -0.7f, 1e-6f);
    EXPECT_NEAR(rkBox.m_kMax.Y(), 1.5f, 1e-6f);
    EXPECT_NEAR(rkBox.m_kMax.Z(), 0.9f, 1e-6f);

    EXPECT_TRUE(kObject.AcceptsType(Collision::ConvexHullObject::TYPE));
    EXPECT_TRUE(kObject.AcceptsType(Collision::POLY_SOUP_OBJECT_TYPE));
    EXPECT_FALSE(kObject.AcceptsType(Collision::Object::TYPE));
    Collision::ObjectColInfo kInfo;
    EXPECT_FALSE(kObject.CollideObject(kInfo, kObject));
    Collision::RaySegmentInfo kRay;
    kRay.m_fFraction = 0.7f;
    EXPECT_FALSE(kObject.IntersectSegment(kRay, Vector3f(10, 5, 0), Vector3f(10, -5, 0)));
    EXPECT_EQ(kRay.m_fFraction, 0.7f);
}

struct Tri
{
    Vector3f a, b, c;
    int material;
};

// Ground quads' triangles, as AddGround makes them.
std::vector<Tri> Ground(float fX0, float fZ0, float fX1, float fZ1, float fY, int iMaterial)
{
    return {{{fX0, fY, fZ0}, {fX0, fY, fZ1}, {fX1, fY, fZ1}, iMaterial},
            {{fX0, fY, fZ0}, {fX1, fY, fZ1}, {fX1, fY, fZ0}, iMaterial}};
}

std::vector<Tri> Join(std::vector<Tri> kFirst, const std::vector<Tri>& rkSecond)
{
    kFirst.insert(kFirst.end(), rkSecond.begin(), rkSecond.end());
    return kFirst;
}

// Walls in the planes x = +-0.375 inside the test hull, facing its centre.
const Tri kRightWall{{0.375f, 0.25f, -0.25f}, {0.375f, 0.25f, 0.25f}, {0.375f, 0.75f, 0}, 3};
const Tri kLeftWall{{-0.375f, 0.25f, -0.25f}, {-0.375f, 0.75f, 0}, {-0.375f, 0.25f, 0.25f}, 4};
// A slope through (0, 0.3, 0) with the normal (0.6, 0.8, 0).
const Tri kSlope{{-0.2f, 0.45f, -0.3f}, {-0.2f, 0.45f, 0.3f}, {0.3f, 0.075f, 0}, 1};
// A triangle in the ground plane touching the hull's footprint (x <= 0.5)
// along its edge only, in its three rotations.
const Vector3f kEdgeP(0.5f, 0, -0.3f), kEdgeQ(0.5f, 0, 0.3f), kEdgeFar(2, 0, 0);

Wm3::Matrix4f TurnedAboutY(const Vector3f& rkOffset)
{
    return Wm3::Matrix4f(Wm3::Matrix3f(0, 0, 1, 0, 1, 0, -1, 0, 0), rkOffset);
}

TEST(ConvexHullObject, ContactsOfABoxHullWithTrackTriangles)
{
    // The hull: a unit box from (-0.5, 0, -0.5) to (0.5, 1, 0.5) of its
    // owner's frame (centre (0, 0.5, 0)). Results are in the owner's frame.
    struct Case
    {
        const char* what;
        std::vector<Tri> triangles;
        Wm3::Matrix4f transform;
        int mode;
        bool touches;
        Vector3f point, normal;
        std::optional<Vector3f> penetration;
        int material;
    };
    const int kNearest = Collision::ConvexHullObject::NORMAL_NEAREST;
    const int kSum = Collision::ConvexHullObject::NORMAL_SUM;
    const Wm3::Matrix4f kRest = Translation(Vector3f(0, 0, 0));
    const Vector3f kZero(0, 0, 0), kUp(0, 1, 0);
    Vector3f kSummed(0.6f, 2.8f, 0);
    kSummed.Normalize();
    const std::vector<Case> kCases = {
        {"resting on the ground", Ground(-5, -5, 5, 5, 0, 2), kRest, kNearest, true, kZero, kUp, kZero, 2},
        {"resting, turned about y", Ground(-5, -5, 5, 5, 0, 2), TurnedAboutY(Vector3f(3, 0, 1)), kNearest, true,
         kZero, kUp, kZero, 2},
        {"sunk 0.1 into the ground", Ground(-5, -5, 5, 5, 0, 2), Translation(Vector3f(0, -0.1f, 0)), kNearest, true,
         {0, 0.1f, 0}, kUp, Vector3f(0, 0.1f, 0), 2},
        {"0.2 above the ground", Ground(-5, -5, 5, 5, 0, 2), Translation(Vector3f(0, 0.2f, 0)), kNearest, false, {},
         {}, {}, 0},
        {"wholly under the ground", Ground(-5, -5, 5, 5, 0, 2), Translation(Vector3f(0, -2, 0)), kNearest, false, {},
         {}, {}, 0},
        {"straddling a step 0.2 high", Join(Ground(-5, -5, -0.1f, 5, 0, 2), Ground(-0.1f, -5, 5, 5, 0.2f, 4)), kRest,
         kNearest, true, {0, 0.1f, 0}, kUp, Vector3f(0, 0.2f, 0), 4},
        {"an edge on its footprint's border, far vertex first", {{kEdgeFar, kEdgeP, kEdgeQ, 2}}, kRest, kNearest,
         false, {}, {}, {}, 0},
        {"an edge on its footprint's border, far vertex second", {{kEdgeQ, kEdgeFar, kEdgeP, 2}}, kRest, kNearest,
         false, {}, {}, {}, 0},
        {"an edge on its footprint's border, far vertex last", {{kEdgeP, kEdgeQ, kEdgeFar, 2}}, kRest, kNearest,
         false, {}, {}, {}, 0},
        {"equal depths on x: the later wall wins", {kRightWall, kLeftWall}, kRest, kNearest, true, {0, 0.5f, 0},
         {-1, 0, 0}, Vector3f(0.125f, 0, 0), 4},
        {"equal depths on x, the other order", {kLeftWall, kRightWall}, kRest, kNearest, true, {0, 0.5f, 0},
         {1, 0, 0}, Vector3f(-0.125f, 0, 0), 3},
        {"opposite normals summed cancel", {kRightWall, kLeftWall}, kRest, kSum, true, {0, 0.5f, 0}, kZero,
         Vector3f(0.125f, 0, 0), 4},
        {"the slope is nearer the centre than the ground", Join(Ground(-5, -5, 5, 5, 0, 2), {kSlope}),
         Translation(Vector3f(0, -0.1f, 0)), kNearest, true, {0, 0.325f, 0}, {0.6f, 0.8f, 0}, {}, 1},
        {"the slope first, the ground later", Join({kSlope}, Ground(-5, -5, 5, 5, 0, 2)),
         Translation(Vector3f(0, -0.1f, 0)), kNearest, true, {0, 0.325f, 0}, {0.6f, 0.8f, 0}, {}, 2},
        {"slope and ground summed", Join(Ground(-5, -5, 5, 5, 0, 2), {kSlope}), Translation(Vector3f(0, -0.1f, 0)),
         kSum, true, {0, 0.325f, 0}, kSummed, {}, 1},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.what);
        Collision::PolySoup kSoup;
        AddTableNames(kSoup);
        for (const Tri& rkTri : rkCase.triangles)
            AddTriangle(kSoup, rkTri.a, rkTri.b, rkTri.c, rkTri.material);
        ASSERT_TRUE(PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), &kSoup));
        std::vector<unsigned int> kList;
        for (int t = 0; t < kSoup.GetTriangleQuantity(); ++t)
            kList.push_back(static_cast<unsigned int>(t));

        Collision::ConvexHull kHull;
        kHull.MakeBox(Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 1, 0.5f));
        Collision::ConvexHullObject kObject;
        kObject.SetHull(&kHull);
        kObject.SetNormalMode(rkCase.mode);
        kObject.SetTransform(rkCase.transform);
        Collision::ObjectColInfo kInfo;
        kInfo.m_kPenetration = Vector3f(9, 9, 9);
        const bool bTouches =
            kObject.CollideStatic(kInfo, &kSoup, kList.data(), static_cast<int>(kList.size()));
        ASSERT_EQ(bTouches, rkCase.touches);
        if (!bTouches)
        {
            EXPECT_EQ(kInfo.m_kPenetration, kZero);
            continue;
        }
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(kInfo.m_kPoint[i], rkCase.point[i], 1e-5f) << "point " << i;
            EXPECT_NEAR(kInfo.m_kNormal[i], rkCase.normal[i], 1e-5f) << "normal " << i;
            if (rkCase.penetration)
            {
                EXPECT_NEAR(kInfo.m_kPenetration[i], (*rkCase.penetration)[i], 1e-5f) << "penetration " << i;
            }
        }
        EXPECT_EQ(kInfo.m_pkMaterial, &PhysMaterial::GetTable()[rkCase.material]);
    }
}

// The contact arithmetic is part of the ride contract: the bike's upright
// hull, turned 15 degrees and sunk into a slanted triangle, gives these bits
// in every build.
TEST(ConvexHullObject, GivesTheSameContactBitsInEveryBuild)
{
    Collision::PolySoup kSoup;
    kSoup.AddMaterialName("physTrack");
    AddTriangle(kSoup, Vector3f(-3.1f, 0.13f, -2.7f), Vector3f(-2.9f, 0.41f, 3.3f), Vector3f(3.7f, -0.22f, 0.4f), 0);
    ASSERT_TRUE(PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), &kSoup));
    Collision::ConvexHull kHull;
    kHull.MakeBox(Vector3f(-0.2f, 0.5f, -0.7f), Vector3f(0.2f, 1.5f, 0.9f));
    Collision::ConvexHullObject kObject;
    kObject.SetHull(&kHull);
    const float fCos = 0.96592583f, fSin = 0.25881905f;
    kObject.SetTransform(
        Wm3::Matrix4f(Wm3::Matrix3f(fCos, 0, fSin, 0, 1, 0, -fSin, 0, fCos), Vector3f(0.35f, -0.62f, 0.21f)));
    const unsigned int auiList[1] = {0};
    Collision::ObjectColInfo kInfo;
    ASSERT_TRUE(kObject.CollideStatic(kInfo, &kSoup, auiList, 1));
    const std::uint32_t auiExpected[9] = {0x00000000, 0x3f2415ac, 0x3dcccccc, 0x3dab7e6f, 0x3f7eff9f,
                                          0xbce73992, 0x80000000, 0x3e1056b0, 0x80000000};
    const Vector3f* akResult[3] = {&kInfo.m_kPoint, &kInfo.m_kNormal, &kInfo.m_kPenetration};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>((*akResult[i / 3])[i % 3]), auiExpected[i]) << i;
}

TEST(ConvexHullObject, RecordsUpToThirtyTwoTouchingTrianglesInWorldSpace)
{
    Collision::PolySoup kSoup;
    AddTableNames(kSoup);
    for (int i = 0; i < 40; ++i)
        AddGround(kSoup, -5, -5, 5, 5, 0.01f * static_cast<float>(i), 0);
    AddGround(kSoup, 20, 20, 30, 30, 0, 0);
    ASSERT_TRUE(PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), &kSoup));
    std::vector<unsigned int> kList;
    for (int t = kSoup.GetTriangleQuantity() - 1; t >= 0; --t)
        kList.push_back(static_cast<unsigned int>(t));

    Collision::ConvexHull kHull;
    kHull.MakeBox(Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 1, 0.5f));
    Collision::ConvexHullObject kObject;
    kObject.SetHull(&kHull);
    kObject.SetTransform(Translation(Vector3f(1, -0.5f, 1)));
    kObject.SetRecordContacts(true);
    Collision::ObjectColInfo kInfo;
    ASSERT_TRUE(kObject.CollideStatic(kInfo, &kSoup, kList.data(), static_cast<int>(kList.size())));
    ASSERT_EQ(kObject.GetContactQuantity(), Collision::Object::MAX_CONTACTS);
    // The list runs backwards: the far quad's triangles touch nothing, so
    // the first recorded is the last ground quad's second triangle.
    const Collision::Object::Contact& rkFirst = kObject.GetContact(0);
    const Collision::Triangle& rkTriangle = kSoup.GetTriangle(kSoup.GetTriangleQuantity() - 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(rkFirst.m_akCorner[k], kSoup.GetVertices()[rkTriangle.m_auiIndex[k]]);
    EXPECT_EQ(rkFirst.m_kNormal, Vector3f(0, 1, 0));
}

}  // namespace

namespace {

struct CellContacts
{
    int collided = 0;
    Vector3f penetration{0, 0, 0};
};

// The upright bike hull at a position over a horizontal quad at height 0.6
// (inside the hull's height), in the track grid (cells of 5); with
// bVerticesOnly its local box is the box of its vertices relative to its
// centre, not moved by the centre. Answers the cell contacts of a step and
// their summed penetration, as the bike sums them.
CellContacts HullOverQuad(const Vector3f& rkPosition, float fZ0, float fZ1, bool bVerticesOnly)
{
    auto pkSoup = std::make_unique<Collision::PolySoup>();
    AddTableNames(*pkSoup);
    AddGround(*pkSoup, 1.5f, fZ0, 2.5f, fZ1, 0.6f, 0);
    // The grid's rectangle: a box from the origin past the hull.
    pkSoup->AddBox(Collision::BoundingBox{Vector3f(0, 0, 0), Vector3f(20, 1, 20)});
    TestWorld kWorld(std::move(pkSoup), 5.0f, 20);
    Collision::ConvexHull kUpright;
    kUpright.MakeBox(Vector3f(-0.2f, 0.5f, -0.7f), Vector3f(0.2f, 1.5f, 0.9f));
    Collision::ConvexHullObject kHull;
    kHull.SetHull(&kUpright);
    if (bVerticesOnly)
        kHull.SetBox(Vector3f(-0.2f, -0.5f, -0.8f), Vector3f(0.2f, 0.5f, 0.8f));
    kHull.SetFlags(kHull.GetFlags() | Collision::Object::DYNAMIC);
    kWorld.kSystem.AddObject(&kHull, Translation(rkPosition));
    kWorld.kSystem.Step();
    CellContacts kContacts;
    for (int i = 0; i < kHull.GetPairQuantity(); ++i)
    {
        const Collision::ObjectPair* pkPair = kHull.GetPair(i);
        if (pkPair->m_pkSecond || !pkPair->m_bCollided)
            continue;
        ++kContacts.collided;
        kContacts.penetration += pkPair->m_kInfo.m_kPenetration;
    }
    kWorld.kSystem.RemoveObject(&kHull);
    return kContacts;
}

}  // namespace

// The hull's local box is the box of its vertices around the hull's centre,
// so its cells are those the hull reaches. The box of the vertices relative
// to the centre, not moved by it, lies 0.1 behind the upright bike hull
// (whose centre is (0, 1, 0.1)): at z 4.15 it leaves out the cell from z 5
// the hull reaches into, and misses a real contact there; at z 5.75 it adds
// the cell below z 5 the hull does not reach, and counts a quad listed in
// both cells twice.
TEST(ConvexHullObject, ItsBoxHoldsItsHullSoItNeitherMissesNorDoublesACellContact)
{
    struct Case
    {
        const char* what;
        Vector3f position;
        float z0, z1;
        int withCentre, verticesOnly;
    };
    const Case kCases[] = {
        {"a quad from z 5.01, which the hull reaches by 4 cm", {2, 0, 4.15f}, 5.01f, 6.0f, 1, 0},
        {"a quad across the cell border, the hull beyond it", {2, 0, 5.75f}, 4.0f, 7.0f, 1, 2},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.what);
        const CellContacts kWithCentre = HullOverQuad(rkCase.position, rkCase.z0, rkCase.z1, false);
        const CellContacts kVerticesOnly = HullOverQuad(rkCase.position, rkCase.z0, rkCase.z1, true);
        EXPECT_EQ(kWithCentre.collided, rkCase.withCentre);
        EXPECT_EQ(kVerticesOnly.collided, rkCase.verticesOnly);
        EXPECT_GT(kWithCentre.penetration.Length(), 0.01f);
        if (rkCase.verticesOnly == 2)
        {
            EXPECT_EQ(kVerticesOnly.penetration, kWithCentre.penetration * 2.0f);
        }
    }
}

// A triangle whose normal binding made zero (its cross product is at most
// 1e-6 long) lies behind its own plane for every hull vertex, so it never
// touches a hull: no contact, no penetration, no push, in either normal mode.
TEST(ConvexHullObject, ATriangleWithAZeroNormalNeverTouches)
{
    auto pkSoup = std::make_unique<Collision::PolySoup>();
    AddTableNames(*pkSoup);
    // 2 cm by 0.04 mm, right inside the hull.
    AddTriangle(*pkSoup, Vector3f(2.49f, 1.0f, 2.5f), Vector3f(2.5f, 1.0f, 2.50004f), Vector3f(2.51f, 1.0f, 2.5f), 0);
    pkSoup->AddBox(Collision::BoundingBox{Vector3f(0, 0, 0), Vector3f(20, 1, 20)});
    TestWorld kWorld(std::move(pkSoup), 5.0f, 20);
    ASSERT_EQ(kWorld.m_pkSoup->GetTriangle(0).m_kNormal, Vector3f(0, 0, 0));
    Collision::ConvexHull kUpright;
    kUpright.MakeBox(Vector3f(-0.2f, 0.5f, -0.7f), Vector3f(0.2f, 1.5f, 0.9f));
    for (const int iMode : {Collision::ConvexHullObject::NORMAL_NEAREST, Collision::ConvexHullObject::NORMAL_SUM})
    {
        Collision::ConvexHullObject kHull;
        kHull.SetHull(&kUpright);
        kHull.SetNormalMode(iMode);
        kHull.SetFlags(kHull.GetFlags() | Collision::Object::DYNAMIC);
        kHull.SetGroup(2u);
        kHull.SetMask(1u);
        kWorld.kSystem.AddObject(&kHull, Translation(Vector3f(2.5f, 0, 2.4f)));
        kWorld.kSystem.Step();
        ASSERT_EQ(kHull.GetPairQuantity(), 1);
        EXPECT_FALSE(kHull.GetPair(0)->m_bCollided);
        EXPECT_EQ(kHull.GetPair(0)->m_kInfo.m_kPenetration, Vector3f(0, 0, 0));
        kWorld.kSystem.RemoveObject(&kHull);
    }
}
