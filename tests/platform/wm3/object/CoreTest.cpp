/*
 * Checks the object system's building blocks one at a time: run-time type records,
 * reference-counting pointers, the text tree and the factory table. The type tests walk base
 * chains and the casts that rely on them. The pointer tests watch counts and a destruction counter
 * together, which shows both that an object dies and when. The factory table is shared by the
 * whole program, so what a test registers there stays registered.
 */
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/object/Rtti.h"
#include "platform/wm3/object/StringTree.h"
#include "tests/platform/wm3/object/TestObjects.h"

#include <gtest/gtest.h>

using Wm3::Object;
using Wm3::Pointer;
using Wm3::Rtti;
using Wm3::String;
using Wm3::StringTree;

namespace {

// A type with no class and no base, as collision tests use for shapes.
const Rtti kStandalone("Collision.PolySoupObject", nullptr);

// Counts its own destruction.
class Probe : public TestNode
{
public:
    explicit Probe(int& riDeaths) : m_riDeaths(riDeaths) {}
    ~Probe() override { ++m_riDeaths; }

private:
    // Refers to the test's own counter, which must outlive the probe because the destructor writes
    // to it.
    int& m_riDeaths;
};

}  // namespace

TEST(Rtti, ExactAndDerivedTestsFollowTheBaseChain)
{
    struct Case
    {
        const Rtti& type;
        const Rtti& other;
        bool exactly;
        bool derived;
    };
    // A type counts as derived from itself, and the relation runs upward: leaf to node holds, node
    // to leaf does not. Tape and node are unrelated to each other, and a record without a base
    // matches itself alone.
    const Case acCases[] = {
        {TestLeaf::TYPE, TestLeaf::TYPE, true, true},
        {TestLeaf::TYPE, TestNode::TYPE, false, true},
        {TestLeaf::TYPE, Object::TYPE, false, true},
        {TestNode::TYPE, TestLeaf::TYPE, false, false},
        {TestTape::TYPE, TestNode::TYPE, false, false},
        {Object::TYPE, Object::TYPE, true, true},
        {kStandalone, Object::TYPE, false, false},
        {kStandalone, kStandalone, true, true},
    };
    for (const Case& c : acCases)
    {
        EXPECT_EQ(c.type.IsExactly(c.other), c.exactly) << c.type.GetName() << " / " << c.other.GetName();
        EXPECT_EQ(c.type.IsDerived(c.other), c.derived) << c.type.GetName() << " / " << c.other.GetName();
    }
}

TEST(Rtti, ObjectsAnswerWithTheirClassesRecords)
{
    TestLeaf kLeaf("leaf");
    Object& rkObject = kLeaf;
    EXPECT_STREQ(rkObject.GetType().GetName(), "Test.Leaf");
    EXPECT_TRUE(rkObject.IsExactly(TestLeaf::TYPE));
    EXPECT_FALSE(rkObject.IsExactly(TestNode::TYPE));
    EXPECT_TRUE(rkObject.IsDerived(TestNode::TYPE));
    EXPECT_EQ(Wm3::DynamicCast<TestNode>(&rkObject), &kLeaf);
    EXPECT_EQ(Wm3::DynamicCast<TestTape>(&rkObject), nullptr);
    // A null input casts to null, so callers can pass an empty link without testing it first.
    EXPECT_EQ(Wm3::DynamicCast<TestNode>(static_cast<Object*>(nullptr)), nullptr);
}

TEST(Pointer, LastReleaseDeletesAndReassigningTheSameObjectChangesNothing)
{
    int iDeaths = 0;
    Pointer<TestNode> spkFirst = new Probe(iDeaths);
    EXPECT_EQ(spkFirst->GetReferences(), 1);
    // The count is 1 here, so releasing the old object before adding a reference to the new one
    // would delete the object being assigned.
    spkFirst = static_cast<TestNode*>(spkFirst);
    EXPECT_EQ(spkFirst->GetReferences(), 1);
    {
        Pointer<Object> spkSecond = spkFirst;  // converting copy
        EXPECT_EQ(spkFirst->GetReferences(), 2);
        // A move hands over the reference without changing the count: it stays at 2, held by
        // spkFirst and spkMoved, and the source becomes null.
        Pointer<Object> spkMoved = std::move(spkSecond);
        EXPECT_EQ(static_cast<Object*>(spkSecond), nullptr);
        EXPECT_EQ(spkFirst->GetReferences(), 2);
    }
    EXPECT_EQ(spkFirst->GetReferences(), 1);
    EXPECT_EQ(iDeaths, 0);
    spkFirst = nullptr;
    EXPECT_EQ(iDeaths, 1);
}

TEST(Pointer, AssigningAnObjectOnlyTheOldOneKeepsAliveIsSafe)
{
    int iDeaths = 0;
    Pointer<TestNode> spkHead = new Probe(iDeaths);
    spkHead->m_spkNext = new Probe(iDeaths);
    spkHead->m_spkNext->m_iValue = 42;
    // The source pointer is a member of the object that this assignment destroys. The new object
    // must gain its reference first: its count goes from 1 to 2, then back to 1 when the old
    // head's destructor releases its link.
    spkHead = spkHead->m_spkNext;  // the old head dies, its next must not
    EXPECT_EQ(iDeaths, 1);
    EXPECT_EQ(spkHead->m_iValue, 42);
    EXPECT_EQ(spkHead->GetReferences(), 1);

    Pointer<TestNode>& rspkSame = spkHead;
    spkHead = rspkSame;  // self-assignment
    EXPECT_EQ(spkHead->m_iValue, 42);
    spkHead = Pointer<TestNode>();
    EXPECT_EQ(iDeaths, 2);
}

TEST(StringTree, TextIndentsChildrenAndSkipsEmptySlots)
{
    // Two string slots and three child slots. Index 5 and index -1 below fall outside these and
    // leave the tree as it was.
    StringTree kRoot(2, 3);
    kRoot.SetString(0, "Wm3.RaceData \"ride\"");
    auto pkChild = std::make_unique<StringTree>(2, 1);
    pkChild->SetString(1, "name = rider");
    auto pkGrandChild = std::make_unique<StringTree>(1, 0);
    pkGrandChild->SetString(0, "edition = 3");
    pkChild->SetChild(0, std::move(pkGrandChild));
    kRoot.SetChild(2, std::move(pkChild));
    kRoot.SetString(5, "ignored");
    kRoot.SetChild(-1, std::make_unique<StringTree>(1, 0));

    // Depth sets the indent at two spaces a level. The child's unset string 0 gives no line, and
    // neither do the root's unset string 1 and its empty child slots.
    EXPECT_EQ(String(kRoot.ToText()), String("Wm3.RaceData \"ride\"\n  name = rider\n    edition = 3\n"));
    // Index 1 exists but was not set, while index 9 below is out of range; both read as an empty
    // string.
    EXPECT_EQ(kRoot.GetString(1).GetLength(), 0);
    EXPECT_EQ(kRoot.GetString(9).GetLength(), 0);
    EXPECT_EQ(kRoot.GetChild(0), nullptr);
    ASSERT_NE(kRoot.GetChild(2), nullptr);
    EXPECT_EQ(kRoot.GetChild(2)->GetChildQuantity(), 1);

    const StringTree kEmpty(1, 1);
    EXPECT_EQ(kEmpty.ToText().GetLength(), 0);
}

TEST(FactoryTable, ANameIsEnteredOnceAndAClashKeepsTheFirst)
{
    RegisterTestFactories();
    RegisterTestFactories();
    // Entering the same name with the same function again succeeds, which makes repeated
    // registration harmless. A different function under that name is refused, and the lookup below
    // still finds the first.
    EXPECT_TRUE(Object::AddFactory("Test.Node", TestNode::Factory));
    EXPECT_FALSE(Object::AddFactory("Test.Node", TestTape::Factory));
    EXPECT_EQ(Object::FindFactory("Test.Node"), &TestNode::Factory);
    EXPECT_EQ(Object::FindFactory("Test.Unregistered"), nullptr);
    EXPECT_EQ(Object::FindFactory("test.node"), nullptr);
}
