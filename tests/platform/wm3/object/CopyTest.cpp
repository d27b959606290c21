/*
 * Deep-copies a small object graph and checks that the copy has the same shape and values while
 * living apart from the original. The fixture builds a graph with a shared object and a cycle,
 * CopyOf keeps a reference to what it copies, and SameGraph does the comparing. Because reference
 * counts cannot free a cycle, teardown has to break the links of the original and of the copies.
 */
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/object/Object.h"
#include "tests/platform/wm3/object/GraphCompare.h"
#include "tests/platform/wm3/object/TestObjects.h"

#include <gtest/gtest.h>

using Wm3::DynamicCast;
using Wm3::Object;
using Wm3::Pointer;
using Wm3::String;

namespace {

// A ride-like record: root -> player (shared by the root's children), a tape
// with a read cursor, and a cycle back to the root through the player.
class CopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestFactories();
        m_spkRoot = new TestNode("record", 1);
        m_spkPlayer = new TestLeaf("player", 77);
        m_spkTape = new TestTape("keys");
        for (int i = 10; i < 15; ++i)
            m_spkTape->m_kEvents.Append(i);
        m_spkRoot->m_kFloats.Append(0.25f);
        m_spkRoot->m_spkNext = m_spkPlayer;
        m_spkRoot->m_kChildren.Append(Pointer<Object>(m_spkPlayer));
        m_spkRoot->m_kChildren.Append(Pointer<Object>(m_spkTape));
        // This closes the counted cycle root -> player -> root, so dropping the fixture's pointers
        // would not bring either count to zero.
        m_spkPlayer->m_spkNext = m_spkRoot;
        m_spkPlayer->m_pkOwner = m_spkRoot;
    }

    void TearDown() override
    {
        // The root is null here after a test that has already released the original graph.
        BreakLinks({m_spkRoot});
        for (const Pointer<TestNode>& rspkCopy : m_kCopies)
            BreakLinks({rspkCopy});
    }

    TestNode* CopyOf(const Object* pkObject)
    {
        Pointer<Object> spkCopy = pkObject->Copy();
        EXPECT_TRUE(spkCopy != nullptr);
        // The stored reference keeps the copy alive after spkCopy goes out of scope. Callers get
        // the object's own address, so later growth of the vector does not disturb it.
        m_kCopies.emplace_back(DynamicCast<TestNode>(spkCopy));
        return m_kCopies.back();
    }

    Pointer<TestNode> m_spkRoot;
    Pointer<TestLeaf> m_spkPlayer;
    Pointer<TestTape> m_spkTape;
    std::vector<Pointer<TestNode>> m_kCopies;
};

}  // namespace

TEST_F(CopyTest, ACopyEqualsItsOriginalAndSharesNoObjectWithIt)
{
    TestNode* pkCopy = CopyOf(m_spkRoot);
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_TRUE(SameGraph({m_spkRoot}, {pkCopy}));
    EXPECT_NE(pkCopy->GetID(), m_spkRoot->GetID());
    EXPECT_EQ(pkCopy->m_spkNext, pkCopy->m_kChildren[0]);  // still shared inside the copy
    // The owner link must lead to the copied root; pointing at the original would tie the two
    // graphs together.
    EXPECT_EQ(pkCopy->m_spkNext->m_pkOwner, pkCopy);
}

TEST_F(CopyTest, ChangingOneSideLeavesTheOtherAsItWas)
{
    TestNode* pkCopy = CopyOf(m_spkRoot);
    // SameGraph refuses an object that corresponds to itself, so the original cannot be compared
    // with itself later. This second copy records its state before the changes.
    TestNode* pkSnapshot = CopyOf(m_spkRoot);
    ASSERT_NE(pkCopy, nullptr);

    // Change the copy in every way: values, arrays, names, links.
    pkCopy->m_iValue = 99;
    pkCopy->m_kFloats[0] = 8.0f;
    pkCopy->m_kFloats.Append(9.0f);
    pkCopy->m_spkNext->SetName("renamed");
    static_cast<TestTape*>(static_cast<Object*>(pkCopy->m_kChildren[1]))->m_kEvents[0] = -1;
    pkCopy->m_kChildren[0] = nullptr;
    EXPECT_TRUE(SameGraph({m_spkRoot}, {pkSnapshot}));

    // And the original: the copy keeps what it had.
    TestNode* pkCopyOfChanged = CopyOf(pkCopy);
    m_spkRoot->m_spkNext = nullptr;
    m_spkPlayer->m_kInts.Append(5);
    m_spkTape->m_kEvents.RemoveAll();
    EXPECT_TRUE(SameGraph({pkCopy}, {pkCopyOfChanged}));
    EXPECT_EQ(pkCopy->m_kFloats.GetQuantity(), 2);
}

TEST_F(CopyTest, ACopyOutlivesItsOriginalAndStartsItsCursorsAfresh)
{
    // Two reads leave the original's cursor at 12. A copy that took the cursor along would go on
    // from there instead of from 10.
    EXPECT_EQ(m_spkTape->Next(), 10);
    EXPECT_EQ(m_spkTape->Next(), 11);
    Pointer<Object> spkTapeCopy = m_spkTape->Copy();
    TestNode* pkCopy = CopyOf(m_spkRoot);
    ASSERT_NE(pkCopy, nullptr);

    // Without this the cycle would keep the original alive after the pointers are cleared, and the
    // test would not show that the copy stands alone.
    BreakLinks({m_spkRoot});
    m_spkRoot = nullptr;
    m_spkPlayer = nullptr;
    m_spkTape = nullptr;

    auto* pkTape = DynamicCast<TestTape>(static_cast<Object*>(pkCopy->m_kChildren[1]));
    ASSERT_NE(pkTape, nullptr);
    EXPECT_EQ(pkTape->Next(), 10);
    EXPECT_EQ(DynamicCast<TestTape>(spkTapeCopy)->Next(), 10);
    EXPECT_EQ(pkCopy->m_spkNext->GetName(), String("player"));
}

TEST_F(CopyTest, CopyingAnObjectThatNoPointerHoldsLeavesItAlive)
{
    // The object is on the stack with a count of zero. If copying took a counted reference and
    // released it, the count would fall from 1 to 0 and delete a local variable.
    TestNode kLocal("local", 3);
    kLocal.m_kChildren.Append(Pointer<Object>(m_spkTape));
    TestNode* pkCopy = CopyOf(&kLocal);
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_EQ(kLocal.GetReferences(), 0);
    EXPECT_EQ(kLocal.GetName(), String("local"));
    EXPECT_TRUE(SameGraph({&kLocal}, {pkCopy}));
}
