/*
 * Checks the built-in material table, the binding of a polygon soup to it, and what a soup accepts
 * while it is being filled. Binding goes through two lookups: a triangle carries an index into the
 * soup's name list, and the name found there selects the table entry whose address is stored in
 * the triangle. Names and triangles therefore have to be in the soup before BindPolySoup runs,
 * which also works out normals and boxes. All tests share one table, so materials are told apart
 * by address.
 */
#include "bx/physics/collision/PhysMaterial.h"
#include "bx/physics/collision/PolySoup.h"
#include "platform/wm3/object/Pointer.h"
#include "tests/bx/physics/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PhysMaterialTable, HoldsTheFiveSurfacesInTableOrder)
{
    // One expected table entry; c is held against the rolling drag and d against the grip. Floats
    // are compared exactly, so a changed table value has to be repeated here as the same literal.
    struct Row
    {
        const char* name;
        float a, b, c, d;
        int drivable, flagF, sound, flagA, flagB;
    };
    // Row i is held against table entry i, and the tests below pick materials by these positions,
    // such as 3 for physWall. With fewer rows than TABLE_QUANTITY the loop would read past the
    // array.
    const Row kRows[] = {
        {"physStreet", 1.0f, 0.1f, 0.0f, 40.0f, 1, 1, 2, 1, 1},
        {"physOffroad", 1.0f, 0.1f, 0.05f, 1.0f, 1, 1, 0, 1, 1},
        {"physTrack", 1.0f, 0.1f, 0.0f, 1.0f, 1, 1, 0, 1, 1},
        {"physWall", 1.0f, 0.1f, 0.0f, 50.0f, 0, 1, -1, 0, 0},
        {"physWood", 1.0f, 0.1f, 0.0f, 40.0f, 1, 1, 2, 1, 1},
    };
    const PhysMaterial* akTable = PhysMaterial::GetTable();
    // Bound triangles keep addresses into the table, so two calls have to give the same array.
    ASSERT_EQ(akTable, PhysMaterial::GetTable());
    for (int i = 0; i < PhysMaterial::TABLE_QUANTITY; ++i)
    {
        const Row& rkRow = kRows[i];
        const PhysMaterial& rkMaterial = akTable[i];
        SCOPED_TRACE(rkRow.name);
        EXPECT_EQ(std::string(rkMaterial.GetName()), rkRow.name);
        EXPECT_EQ(rkMaterial.GetA(), rkRow.a);
        EXPECT_EQ(rkMaterial.GetB(), rkRow.b);
        EXPECT_EQ(rkMaterial.GetRollingDrag(), rkRow.c);
        EXPECT_EQ(rkMaterial.GetGrip(), rkRow.d);
        EXPECT_EQ(rkMaterial.GetDrivable(), rkRow.drivable);
        EXPECT_EQ(rkMaterial.GetFlagF(), rkRow.flagF);
        EXPECT_EQ(rkMaterial.GetGroundSoundKind(), rkRow.sound);
        EXPECT_EQ(rkMaterial.GetFlagA(), rkRow.flagA);
        EXPECT_EQ(rkMaterial.GetFlagB(), rkRow.flagB);
        EXPECT_TRUE(rkMaterial.IsExactly(PhysMaterial::TYPE));
        EXPECT_TRUE(rkMaterial.IsDerived(Collision::Material::TYPE));
    }
}

TEST(PhysMaterialTable, SurvivesACountedReferenceToOneOfIts)
{
    PhysMaterial* pkWall = &PhysMaterial::GetTable()[3];
    // The count is compared with its earlier value, not with a fixed number, so the test does not
    // depend on who else holds the entry.
    const int iBefore = pkWall->GetReferences();
    {
        // The entry is an element of an array and cannot be deleted by itself, so letting go of a
        // counted pointer must not bring its count to zero. The inner block ends the pointer's
        // life before the checks.
        Wm3::Pointer<Collision::Material> spkHeld(pkWall);
    }
    EXPECT_EQ(pkWall->GetReferences(), iBefore);
    EXPECT_EQ(std::string(pkWall->GetName()), "physWall");
}

// A soup of one triangle per case, each naming the material index of its case.
TEST(BindPolySoup, MapsNamesExactlyAndEverythingElseToStreet)
{
    struct Case
    {
        const char* what;
        int index;
        int expected;
    };
    Collision::PolySoup kSoup;
    for (const char* acName : {"physTrack", "physWall", "PhysWall", "physWal", "physwood", "physWood", ""})
        kSoup.AddMaterialName(acName);
    // The index selects a name added above, and expected is a table position. Index 0 gives
    // physTrack, which is entry 2; index 3 gives physWal, which matches no entry and falls back to
    // entry 0, physStreet. Seven names were added, so 7 is the first index past the list.
    const std::vector<Case> kCases = {
        {"the first name", 0, 2},
        {"the second name binds the wall", 1, 3},
        {"a name differing in case", 2, 0},
        {"a misspelt name", 3, 0},
        {"another case variant", 4, 0},
        {"an exact name late in the table", 5, 4},
        {"an empty name", 6, 0},
        {"an index past the name list", 7, 0},
        {"a negative index", -1, 0},
    };
    for (const Case& rkCase : kCases)
        AddGround(kSoup, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, rkCase.index);
    ASSERT_TRUE(PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), &kSoup));
    for (size_t i = 0; i < kCases.size(); ++i)
    {
        SCOPED_TRACE(kCases[i].what);
        // AddGround adds two triangles per call, so case i owns triangles 2i and 2i + 1; case 5,
        // for example, owns 10 and 11.
        for (int t = 0; t < 2; ++t)
        {
            EXPECT_EQ(kSoup.GetTriangle(static_cast<int>(2 * i) + t).m_pkMaterial,
                      &PhysMaterial::GetTable()[kCases[i].expected]);
        }
    }
    const PhysMaterial* pkWall = static_cast<const PhysMaterial*>(kSoup.GetTriangle(2).m_pkMaterial);
    EXPECT_EQ(pkWall->GetDrivable(), 0);
    EXPECT_EQ(pkWall->GetGroundSoundKind(), -1);
}

TEST(BindPolySoup, ComputesUnitNormalsAndBoxes)
{
    Collision::PolySoup kSoup;
    kSoup.AddMaterialName("physTrack");
    // The normal has the direction of (second - first) x (third - first): here (0, 0, 4) x (3, 0,
    // 0) = (0, 12, 0), which scales to (0, 1, 0). Swapping the last two corners, as the next
    // triangle does, turns it over.
    AddTriangle(kSoup, Vector3f(1, 2, 3), Vector3f(1, 2, 7), Vector3f(4, 2, 3), 0);     // faces up
    AddTriangle(kSoup, Vector3f(1, 2, 3), Vector3f(4, 2, 3), Vector3f(1, 2, 7), 0);     // faces down
    AddTriangle(kSoup, Vector3f(0, 0, 0), Vector3f(0, 3, 0), Vector3f(0, 0, -2), 0);    // faces -x
    AddTriangle(kSoup, Vector3f(0, 0, 0), Vector3f(1, 1, 1), Vector3f(2, 2, 2), 0);     // collinear
    AddTriangle(kSoup, Vector3f(-1, 5, 2), Vector3f(3, -4, 0), Vector3f(0, 1, 9), 0);   // any
    ASSERT_TRUE(PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), &kSoup));

    EXPECT_EQ(kSoup.GetTriangle(0).m_kNormal, Vector3f(0, 1, 0));
    EXPECT_EQ(kSoup.GetTriangle(1).m_kNormal, Vector3f(0, -1, 0));
    EXPECT_EQ(kSoup.GetTriangle(2).m_kNormal, Vector3f(-1, 0, 0));
    // The edges (1, 1, 1) and (2, 2, 2) have a zero cross product, so there is no length to divide
    // by; the normal has to be zero, not NaN.
    EXPECT_EQ(kSoup.GetTriangle(3).m_kNormal, Vector3f(0, 0, 0));
    EXPECT_NEAR(kSoup.GetTriangle(4).m_kNormal.Length(), 1.0f, 1e-6f);
    EXPECT_EQ(kSoup.GetTriangle(4).m_kBox.m_kMin, Vector3f(-1, -4, 0));
    EXPECT_EQ(kSoup.GetTriangle(4).m_kBox.m_kMax, Vector3f(3, 5, 9));
}

TEST(BindPolySoup, BindsAnEmptySoupAndRefusesMissingArguments)
{
    Collision::PolySoup kSoup;
    EXPECT_TRUE(PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), &kSoup));
    EXPECT_FALSE(PhysMaterial::BindPolySoup(nullptr, &kSoup));
    EXPECT_FALSE(PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), nullptr));
}

TEST(PolySoupBuilding, RefusesIndicesPastTheVerticesAndValuesThatAreNotFinite)
{
    Collision::PolySoup kSoup;
    EXPECT_EQ(kSoup.AddVertex(Vector3f(0, 0, 0)), 0);
    EXPECT_EQ(kSoup.AddVertex(Vector3f(1, 0, 0)), 1);
    // A refused vertex answers -1 and takes no slot. The soup still has vertices 0 and 1 alone,
    // which is why index 2 is out of range below.
    EXPECT_EQ(kSoup.AddVertex(Vector3f(0, std::nanf(""), 0)), -1);
    EXPECT_EQ(kSoup.AddVertex(Vector3f(0, 0, INFINITY)), -1);
    EXPECT_FALSE(kSoup.AddTriangle(0, 1, 2, 0));
    // Repeated corners are accepted although the triangle has no area; its indices exist, and that
    // is enough.
    EXPECT_TRUE(kSoup.AddTriangle(0, 1, 1, 0));
    EXPECT_FALSE(kSoup.AddBox(Collision::BoundingBox{Vector3f(0, 0, 0), Vector3f(1, -INFINITY, 1)}));
    EXPECT_EQ(kSoup.GetVertexQuantity(), 2);
    EXPECT_EQ(kSoup.GetTriangleQuantity(), 1);
    EXPECT_EQ(kSoup.GetBoxes().GetQuantity(), 0);
}

}  // namespace
