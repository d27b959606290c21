/*
 * Builds small collision worlds, steps them and checks which pairs come out, where their contacts
 * lie and what remains once an object, a world or a grid goes away. Configure prepares an object
 * before AddObject files it in the cells; Step then makes the pairs, so they are read after it. A
 * pair without a second object is a static one, against a cell's triangles. FixedContact returns
 * constant contacts, which leaves the choice of pairs and the change of frames to be checked.
 */
#include "bx/physics/collision/ConvexHull.h"
#include "bx/physics/collision/ConvexHullObject.h"
#include "bx/physics/collision/InnerCell2D.h"
#include "bx/physics/collision/Object.h"
#include "bx/physics/collision/ObjectColInfo.h"
#include "tests/bx/physics/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Collision::Object;

// Ground over (0, 0) to (20, 10): two outer cells of 10, inner cells of 5.
std::unique_ptr<Collision::PolySoup> Ground()
{
    auto pkSoup = std::make_unique<Collision::PolySoup>();
    AddTableNames(*pkSoup);
    AddGround(*pkSoup, 0, 0, 20, 10, 0, 2);
    AddOutline(*pkSoup);
    return pkSoup;
}

// A dynamic object with a small box, filed in the one cell under it.
void Configure(Object& rkObject, unsigned int uiGroup, unsigned int uiMask)
{
    // At (2, 0, 2) this box spans 1.9 to 2.1 on both ground axes, well clear of the cell borders
    // at 0 and 5.
    rkObject.SetFlags(Object::QUERYABLE | Object::DYNAMIC);
    rkObject.SetGroup(uiGroup);
    rkObject.SetMask(uiMask);
    rkObject.SetBox(Vector3f(-0.1f, 0, -0.1f), Vector3f(0.1f, 1, 0.1f));
}

// The object pairs (with a second object) of the world, as indices into
// rkObjects.
std::vector<std::pair<int, int>> ObjectPairs(const Collision::System& rkWorld, const std::vector<Object*>& rkObjects)
{
    // An object missing from the list gets the list's length as its index, so an unexpected
    // partner shows as a wrong number.
    auto Index = [&](const Object* pkObject) {
        return static_cast<int>(std::find(rkObjects.begin(), rkObjects.end(), pkObject) - rkObjects.begin());
    };
    std::vector<std::pair<int, int>> kPairs;
    for (int i = 0; i < rkWorld.GetPairQuantity(); ++i)
    {
        if (rkWorld.GetPair(i).m_pkSecond)
            kPairs.emplace_back(Index(rkWorld.GetPair(i).m_pkFirst), Index(rkWorld.GetPair(i).m_pkSecond));
    }
    return kPairs;
}

TEST(SystemStep, PairsAnObjectWithThoseWhoseGroupItsMaskMatches)
{
    struct Member
    {
        unsigned int group, mask;
        bool dynamic;
    };
    struct Case
    {
        const char* what;
        std::vector<Member> members;  // added in this order, all in one cell
        std::vector<std::pair<int, int>> pairs;
        std::vector<int> pairCounts;  // each member's pair list, static pairs included
    };
    // Masks are matched against the other's group. In the first case mask 1 meets group 2 both
    // ways, so each hull has its static pair alone. In the second both sides match, yet the couple
    // shares one record: with a static pair each, that makes 2. The static object in the third
    // lists nothing, not even the pair naming it. An object paired with itself lists that record
    // twice, plus its static pair: 3.
    const std::vector<Case> kCases = {
        {"two bike hulls", {{2, 1, true}, {2, 1, true}}, {}, {1, 1}},
        {"a hull and what it looks for", {{2, 1, true}, {1, 2, true}}, {{0, 1}}, {2, 2}},
        {"looking for a static object", {{2, 1, true}, {1, 0, false}}, {{0, 1}}, {2, 0}},
        {"an object matching its own group", {{1, 1, true}}, {{0, 0}}, {3}},
        // The first pair already names the first object, so it gets no pair
        // with itself.
        {"two that match each other and themselves", {{1, 1, true}, {1, 1, true}}, {{0, 1}}, {2, 2}},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.what);
        TestWorld kWorld(Ground(), 5.0f, 2);
        std::vector<std::unique_ptr<Object>> kMembers;
        std::vector<Object*> kObjects;
        for (const Member& rkMember : rkCase.members)
        {
            // Each object is allocated on its own because the world gets its address, which must
            // survive the growth of kMembers.
            kMembers.push_back(std::make_unique<Object>());
            Configure(*kMembers.back(), rkMember.group, rkMember.mask);
            if (!rkMember.dynamic)
                kMembers.back()->SetFlags(Object::QUERYABLE);
            kObjects.push_back(kMembers.back().get());
            kWorld.kSystem.AddObject(kObjects.back(), Translation(Vector3f(2, 0, 2)));
        }
        kWorld.kSystem.Step();
        EXPECT_EQ(ObjectPairs(kWorld.kSystem, kObjects), rkCase.pairs);
        for (size_t i = 0; i < kObjects.size(); ++i)
            EXPECT_EQ(kObjects[i]->GetPairQuantity(), rkCase.pairCounts[i]) << "member " << i;
    }
}

// An object whose static contact is a fixed one in its own frame, counting
// the triangles each cell hands it.
class FixedContact : public Object
{
public:
    bool CollideStatic(Collision::ObjectColInfo& rkInfo, const Collision::PolySoup* pkSoup, const unsigned int*,
                       int iTriangleQuantity) override
    {
        m_kTriangleCounts.push_back(iTriangleQuantity);
        if (!pkSoup)
            return false;
        // Given in the object's own frame. With the quarter turn used below, a rotation applied
        // backwards would put this point at (5, 0, 3) instead of (5, 0, 1).
        rkInfo.m_kPoint = Vector3f(1, 0, 0);
        rkInfo.m_kNormal = Vector3f(0, 1, 0);
        rkInfo.m_kPenetration = Vector3f(0, 0, 0.5f);
        return true;
    }

    // Collides with objects of its own type, with the same fixed contact.
    bool AcceptsType(const Wm3::Rtti& rkType) const override { return &rkType == &Object::TYPE; }
    // The other object is ignored; the contact is constant in this object's frame, which shows
    // whose transform was applied.
    bool CollideObject(Collision::ObjectColInfo& rkInfo, Object&) override
    {
        rkInfo.m_kPoint = Vector3f(0, 0, 2);
        rkInfo.m_kNormal = Vector3f(1, 0, 0);
        rkInfo.m_kPenetration = Vector3f(0, 0.25f, 0);
        return true;
    }

    std::vector<int> m_kTriangleCounts;
};

TEST(SystemStep, GivesOneStaticPairPerCellAndMovesContactsToWorldSpace)
{
    auto pkSoup = std::make_unique<Collision::PolySoup>();
    AddTableNames(*pkSoup);
    AddGround(*pkSoup, 0, 0, 5, 10, 0, 2);    // two triangles in the column x 0..5
    AddGround(*pkSoup, 5, 0, 20, 10, 0, 2);   // two more from x 5 on
    AddGround(*pkSoup, 5, 0, 20, 10, -1, 2);  // and two below them
    AddOutline(*pkSoup);
    TestWorld kWorld(std::move(pkSoup), 5.0f, 2);
    FixedContact kObject;
    Configure(kObject, 1, 1);
    // Mask 0 matches no group, not even the object's own, so only static pairs remain.
    kObject.SetMask(0);
    // Replaces Configure's box. The turn sends local z to world x and local x to world -z: z -0.5
    // to 0.5 becomes x 4.5 to 5.5, across the border at 5, while x -1 to 1 becomes z 1 to 3,
    // inside one cell.
    kObject.SetBox(Vector3f(-1, 0, -0.5f), Vector3f(1, 1, 0.5f));
    // Turned a quarter about y and moved to (5, 0, 2): it spans x 4.5 to 5.5.
    const Wm3::Matrix4f kTransform(Wm3::Matrix3f(0, 0, 1, 0, 1, 0, -1, 0, 0), Vector3f(5, 0, 2));
    kWorld.kSystem.AddObject(&kObject, kTransform);
    ASSERT_EQ(kObject.GetCellQuantity(), 2);
    kWorld.kSystem.Step();
    ASSERT_EQ(kObject.GetPairQuantity(), 2);
    // One call per cell, lower x first: two triangles there, then two at height 0 and two at
    // height -1 in the next.
    EXPECT_EQ(kObject.m_kTriangleCounts, (std::vector<int>{2, 4}));
    for (int i = 0; i < 2; ++i)
    {
        const Collision::ObjectPair* pkPair = kObject.GetPair(i);
        EXPECT_EQ(pkPair->m_pkFirst, &kObject);
        EXPECT_EQ(pkPair->m_pkSecond, nullptr);
        EXPECT_TRUE(pkPair->m_bCollided);
        // The point turns to (0, 0, -1) and moves by (5, 0, 2). Normal and penetration are only
        // turned, not moved, so (0, 0, 0.5) becomes (0.5, 0, 0).
        EXPECT_EQ(pkPair->m_kInfo.m_kPoint, Vector3f(5, 0, 1));
        EXPECT_EQ(pkPair->m_kInfo.m_kNormal, Vector3f(0, 1, 0));
        EXPECT_EQ(pkPair->m_kInfo.m_kPenetration, Vector3f(0.5f, 0, 0));
    }

    // Moved into one cell, it gets that cell's pair only.
    kWorld.kSystem.UpdateObject(&kObject, Translation(Vector3f(12, 0, 2)));
    kObject.m_kTriangleCounts.clear();
    kWorld.kSystem.Step();
    EXPECT_EQ(kObject.GetPairQuantity(), 1);
    // Unturned, the box spans x 11 to 13, within the cell from 10 to 15, where both ground layers
    // have two triangles.
    EXPECT_EQ(kObject.m_kTriangleCounts, (std::vector<int>{4}));
}

TEST(SystemStep, TheAcceptingObjectLeadsAnObjectContact)
{
    TestWorld kWorld(Ground(), 5.0f, 2);
    Object kPlain;  // accepts nothing
    Configure(kPlain, 1, 1);
    FixedContact kLeader;
    Configure(kLeader, 1, 0);
    kWorld.kSystem.AddObject(&kPlain, Translation(Vector3f(2, 0, 2)));
    kWorld.kSystem.AddObject(&kLeader, Translation(Vector3f(2, 0, 2.5f)));
    kWorld.kSystem.Step();
    // The plain object looks for the other and pairs with it; the other
    // accepts the plain object's type and computes the contact.
    const Collision::ObjectPair* pkPair = nullptr;
    for (int i = 0; i < kWorld.kSystem.GetPairQuantity(); ++i)
    {
        const Collision::ObjectPair& rkPair = kWorld.kSystem.GetPair(i);
        if (rkPair.m_pkFirst == &kPlain && rkPair.m_pkSecond == &kLeader)
            pkPair = &rkPair;
    }
    ASSERT_NE(pkPair, nullptr);
    EXPECT_TRUE(pkPair->m_bCollided);
    // The leader's transform is applied although it is second in the pair: z is 2 + 2.5 = 4.5. The
    // plain object's would give 4.
    EXPECT_EQ(pkPair->m_kInfo.m_kPoint, Vector3f(2, 0, 4.5f));
    EXPECT_EQ(pkPair->m_kInfo.m_kPenetration, Vector3f(0, 0.25f, 0));
}

TEST(SystemStep, TwoBoxHullsThatLookForEachOtherNeverCollide)
{
    TestWorld kWorld(Ground(), 5.0f, 2);
    Collision::ConvexHull kBox;
    kBox.MakeBox(Vector3f(-0.2f, 0, -0.2f), Vector3f(0.2f, 1, 0.2f));
    Collision::ConvexHullObject kFirst, kSecond;
    for (Collision::ConvexHullObject* pkHull : {&kFirst, &kSecond})
    {
        Configure(*pkHull, 1, 1);
        pkHull->SetHull(&kBox);
        // Both stand on one spot, so they overlap completely, and 0.1 below the ground, so each
        // must still report its static contact.
        kWorld.kSystem.AddObject(pkHull, Translation(Vector3f(2, -0.1f, 2)));
    }
    kWorld.kSystem.Step();
    int iObjectPairs = 0;
    for (int i = 0; i < kWorld.kSystem.GetPairQuantity(); ++i)
    {
        const Collision::ObjectPair& rkPair = kWorld.kSystem.GetPair(i);
        if (rkPair.m_pkSecond)
        {
            ++iObjectPairs;
            EXPECT_FALSE(rkPair.m_bCollided);
        }
        else
        {
            EXPECT_TRUE(rkPair.m_bCollided);
        }
    }
    // Without this check the test would pass even if the hulls had never been paired.
    EXPECT_GT(iObjectPairs, 0);
}

TEST(SystemStep, TheObjectListRunsFirstNewestAndBackToTheSecond)
{
    TestWorld kWorld(Ground(), 5.0f, 2);
    Object kFirst, kSecond, kThird;
    const std::vector<Object*> kObjects = {&kFirst, &kSecond, &kThird};
    for (Object* pkObject : kObjects)
    {
        // Mask 0 leaves each object a single static pair, so the pair order is the order in which
        // the step visits the objects.
        Configure(*pkObject, 1, 0);
        kWorld.kSystem.AddObject(pkObject, Translation(Vector3f(2, 0, 2)));
    }
    // Added again, it keeps its place and is filed once.
    kWorld.kSystem.AddObject(&kSecond, Translation(Vector3f(2, 0, 2)));
    kWorld.kSystem.Step();
    std::vector<const Object*> kOrder;
    for (int i = 0; i < kWorld.kSystem.GetPairQuantity(); ++i)
        kOrder.push_back(kWorld.kSystem.GetPair(i).m_pkFirst);
    // A new object goes in right behind the first: 1, then 1 2, then 1 3 2. Filing the second one
    // twice would give it another entry.
    EXPECT_EQ(kOrder, (std::vector<const Object*>{&kFirst, &kThird, &kSecond}));
}

TEST(SystemStep, PairRecordsStayValidWhenAStepMakesMoreThanTheirRoom)
{
    TestWorld kWorld(Ground(), 5.0f, 2);
    std::vector<std::unique_ptr<Object>> kObjects;
    // 30 objects in one cell that look for each other make 30 * 29 / 2 = 435 couples, besides the
    // static pairs.
    for (int i = 0; i < 30; ++i)
    {
        kObjects.push_back(std::make_unique<Object>());
        Configure(*kObjects.back(), 1, 1);
        kWorld.kSystem.AddObject(kObjects.back().get(), Translation(Vector3f(2, 0, 2)));
    }
    for (int iStep = 0; iStep < 2; ++iStep)
    {
        kWorld.kSystem.Step();
        ASSERT_GT(kWorld.kSystem.GetPairQuantity(), Collision::System::PAIR_CAPACITY);
        // Taken afresh after each step, as making room may move the records. A pointer an object
        // kept to their former place would fall outside this range.
        const Collision::ObjectPair* pkBegin = &kWorld.kSystem.GetPair(0);
        const Collision::ObjectPair* pkEnd = pkBegin + kWorld.kSystem.GetPairQuantity();
        for (const auto& rkObject : kObjects)
        {
            for (int i = 0; i < rkObject->GetPairQuantity(); ++i)
            {
                const Collision::ObjectPair* pkPair = rkObject->GetPair(i);
                ASSERT_TRUE(pkPair >= pkBegin && pkPair < pkEnd);
                EXPECT_TRUE(pkPair->m_pkFirst == rkObject.get() || pkPair->m_pkSecond == rkObject.get());
            }
        }
    }
}

TEST(ObjectLifetime, RemovingAnObjectThatIsInNoWorldDoesNothing)
{
    TestWorld kWorld(Ground(), 5.0f, 2);
    Object kMember, kStranger;
    Configure(kMember, 1, 0);
    Configure(kStranger, 1, 0);
    kWorld.kSystem.AddObject(&kMember, Translation(Vector3f(2, 0, 2)));
    EXPECT_FALSE(kWorld.kSystem.RemoveObject(&kStranger));
    // The result is false for a member too, so it does not tell whether anything was removed; the
    // counts after the step do.
    EXPECT_FALSE(kWorld.kSystem.RemoveObject(&kMember));
    EXPECT_FALSE(kWorld.kSystem.RemoveObject(&kMember));
    kWorld.kSystem.Step();
    EXPECT_EQ(kWorld.kSystem.GetPairQuantity(), 0);
    EXPECT_EQ(kMember.GetPairQuantity(), 0);
    EXPECT_EQ(kMember.GetCellQuantity(), 0);
}

TEST(ObjectLifetime, AnObjectDestroyedInItsWorldLeavesItsListAndCells)
{
    TestWorld kWorld(Ground(), 5.0f, 2);
    Object kStays;
    Configure(kStays, 1, 1);
    kWorld.kSystem.AddObject(&kStays, Translation(Vector3f(2, 0, 2)));
    {
        // The step in this scope makes pairs that name kGone. Nothing calls RemoveObject, so its
        // destructor has to take it out.
        Object kGone;
        Configure(kGone, 1, 1);
        kWorld.kSystem.AddObject(&kGone, Translation(Vector3f(2, 0, 2)));
        kWorld.kSystem.Step();
    }
    kWorld.kSystem.Step();
    EXPECT_EQ(ObjectPairs(kWorld.kSystem, {&kStays}), (std::vector<std::pair<int, int>>{{0, 0}}));
    // The cell's list is a ring through its head: when the second link is the head again, exactly
    // one object is filed.
    EXPECT_EQ(kStays.GetCell(0)->GetObjectList().GetNext()->GetNext(), &kStays.GetCell(0)->GetObjectList());
}

TEST(ObjectLifetime, AWorldDestroyedFirstLetsItsObjectsGo)
{
    // Declared outside the block so that the world goes first; the object must then hold no cells
    // or pairs of it.
    Object kObject;
    Configure(kObject, 1, 1);
    {
        TestWorld kWorld(Ground(), 5.0f, 2);
        kWorld.kSystem.AddObject(&kObject, Translation(Vector3f(2, 0, 2)));
        kWorld.kSystem.Step();
        EXPECT_GT(kObject.GetPairQuantity(), 0);
    }
    EXPECT_EQ(kObject.GetCellQuantity(), 0);
    EXPECT_EQ(kObject.GetPairQuantity(), 0);

    // The object can join another world.
    TestWorld kOther(Ground(), 5.0f, 2);
    kOther.kSystem.AddObject(&kObject, Translation(Vector3f(2, 0, 2)));
    kOther.kSystem.Step();
    EXPECT_EQ(kObject.GetPairQuantity(), 3);  // its pair with itself twice, one static
}

TEST(ObjectLifetime, ANewGridTakesObjectsOutOfTheOldOne)
{
    TestWorld kWorld(Ground(), 5.0f, 2);
    Object kObject;
    Configure(kObject, 1, 0);
    kWorld.kSystem.AddObject(&kObject, Translation(Vector3f(2, 0, 2)));
    ASSERT_EQ(kObject.GetCellQuantity(), 1);
    Collision::Grid2DBuild kBuild;
    kBuild.SetCellSize(5.0f);
    kBuild.SetSubdivision(2);
    kBuild.SetBounds(kWorld.m_pkSoup->GetBoxes());
    ASSERT_TRUE(kWorld.kSystem.BuildSpatial(kBuild));
    EXPECT_EQ(kObject.GetCellQuantity(), 0);
    // A step does not file the object in the new grid, so it lacks even its static pair.
    kWorld.kSystem.Step();
    EXPECT_EQ(kObject.GetPairQuantity(), 0);
}

TEST(ObjectLifetime, AWorldWithoutAGridFilesNothing)
{
    Collision::System kWorld;
    EXPECT_FALSE(kWorld.BuildSpatial(Collision::Grid2DBuild()));
    Object kObject;
    Configure(kObject, 1, 1);
    kWorld.AddObject(&kObject, Translation(Vector3f(2, 0, 2)));
    kWorld.UpdateObject(&kObject, Translation(Vector3f(3, 0, 3)));
    // The temporary soup is destroyed at the end of this statement, so the world could not go on
    // using it.
    EXPECT_FALSE(kWorld.AddStatic(Ground().get()));
    kWorld.Step();
    EXPECT_EQ(kObject.GetCellQuantity(), 0);
    EXPECT_EQ(kObject.GetPairQuantity(), 0);
    // Neither AddObject nor UpdateObject has stored the transform it was given, since there was no
    // grid to file by.
    EXPECT_EQ(kObject.GetTransform(), Translation(Vector3f(0, 0, 0)));
    EXPECT_FALSE(kWorld.RemoveObject(&kObject));
}

}  // namespace
