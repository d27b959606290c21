/*
 * Tests what objects do across a graph: lookup by name and by id, copy construction, description
 * as text, and the size figures used for saving. The Graph fixture supplies a cycle, a shared node
 * and two nodes with the same name, so the lookups must visit objects once and in a definite
 * order. The last test adds up the sizes reported by the objects and compares the sum with the
 * bytes a stream writes.
 */
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Stream.h"
#include "tests/platform/wm3/object/TestObjects.h"

#include <gtest/gtest.h>

#include <cstring>

using Wm3::Object;
using Wm3::Pointer;
using Wm3::String;
using Wm3::TArray;

namespace {

// root -> a -> b -> root (a cycle through next), root's children: c, a
// (a shared), c's owner: root; a and c are both named "twin".
class Graph : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_spkRoot = new TestNode("root");
        m_spkA = new TestNode("twin");
        m_spkB = new TestLeaf("b");
        m_spkC = new TestNode("twin");
        m_spkRoot->m_spkNext = m_spkA;
        m_spkA->m_spkNext = m_spkB;
        m_spkB->m_spkNext = m_spkRoot;
        m_spkRoot->m_kChildren.Append(Pointer<Object>(m_spkC));
        m_spkRoot->m_kChildren.Append(Pointer<Object>(m_spkA));
        m_spkC->m_pkOwner = m_spkRoot;
    }

    // The other three nodes are reachable from the root, so starting there is enough to undo the
    // cycle.
    void TearDown() override { BreakLinks({m_spkRoot}); }

    // The third pointer is typed as a node but holds a leaf.
    Pointer<TestNode> m_spkRoot, m_spkA, m_spkB, m_spkC;
};

}  // namespace

TEST_F(Graph, NameLookupWalksDepthFirstThroughCyclesAndFindsTheFirst)
{
    EXPECT_EQ(m_spkRoot->GetObjectByName("root"), m_spkRoot);
    EXPECT_EQ(m_spkRoot->GetObjectByName("b"), m_spkB);
    EXPECT_EQ(m_spkRoot->GetObjectByName("twin"), m_spkA);  // next comes before the children
    // With no match the walk has to cover the whole graph and still end, although b leads back to
    // the root.
    EXPECT_EQ(m_spkRoot->GetObjectByName("missing"), nullptr);
    EXPECT_EQ(m_spkRoot->GetObjectByName("Root"), nullptr);
    // From c the walk reaches the root through the owner link, then the rest.
    EXPECT_EQ(m_spkC->GetObjectByName("b"), m_spkB);
    // The starting object is tested before its links, so c finds itself and not the other twin.
    EXPECT_EQ(m_spkC->GetObjectByName("twin"), m_spkC);

    TArray<Object*> kTwins;
    m_spkRoot->GetAllObjectsByName("twin", kTwins);
    // Node a is reached twice, as the root's next and as its second child, but is listed once. The
    // list keeps the order of the walk: a through next, then c through the children.
    ASSERT_EQ(kTwins.GetQuantity(), 2);
    EXPECT_EQ(kTwins[0], m_spkA);
    EXPECT_EQ(kTwins[1], m_spkC);
}

TEST_F(Graph, IdsAreUniqueAndFoundInTheWalk)
{
    const unsigned int auiID[] = {m_spkRoot->GetID(), m_spkA->GetID(), m_spkB->GetID(), m_spkC->GetID()};
    for (int i = 0; i < 4; ++i)
    {
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(auiID[i], auiID[j]);
    }
    EXPECT_EQ(m_spkRoot->GetObjectByID(m_spkC->GetID()), m_spkC);
    EXPECT_EQ(m_spkA->GetObjectByID(m_spkRoot->GetID()), m_spkRoot);  // through the cycle
    // This node exists and has an id, but no link leads to it, so an id is found through the graph
    // and not among all living objects.
    TestNode kLoose("loose");
    EXPECT_EQ(m_spkRoot->GetObjectByID(kLoose.GetID()), nullptr);
}

TEST(Object, CopyConstructionKeepsTheNameAndTakesANewIdWithoutReferences)
{
    Pointer<TestNode> spkOriginal = new TestNode("named", 5);
    // The count belongs to the object and not to its value: the original has one reference, and
    // the copy on the stack starts at 0.
    const TestNode kCopy(*spkOriginal);
    EXPECT_EQ(kCopy.GetName(), String("named"));
    EXPECT_NE(kCopy.GetID(), spkOriginal->GetID());
    EXPECT_EQ(kCopy.GetReferences(), 0);
}

TEST(Object, StringsGiveTheTypeAndTheName)
{
    TestNode kNode("wheel \"front\"");
    const auto pkTree = kNode.SaveStrings();
    ASSERT_EQ(pkTree->GetStringQuantity(), 1);
    // Quotes inside the name are kept as they are, without escaping.
    EXPECT_EQ(pkTree->GetString(0), String("Test.Node \"wheel \"front\"\""));
    EXPECT_EQ(pkTree->GetChildQuantity(), 0);
}

TEST(Object, DiskFiguresMatchTheBytesSaveWrites)
{
    RegisterTestFactories();
    Pointer<TestNode> spkRoot = new TestNode("root");
    spkRoot->m_kLabel = "label";
    spkRoot->m_kFloats.Append(1.0f);
    spkRoot->m_kInts.Append(2);
    spkRoot->m_kInts.Append(3);
    // The empty name still takes its 4-byte length, and the empty child slot added below must be
    // counted as well.
    Pointer<TestLeaf> spkLeaf = new TestLeaf("");
    Pointer<TestTape> spkTape = new TestTape("tape");
    spkTape->m_kEvents.Append(9);
    spkRoot->m_spkNext = spkLeaf;
    spkRoot->m_kChildren.Append(Pointer<Object>(spkTape));
    spkRoot->m_kChildren.Append(Pointer<Object>());

    // The qualified call picks the base class figure, which is the name alone: a 4-byte length and
    // three characters.
    EXPECT_EQ(TestNode("abc").Object::GetDiskUsed(), 4 + 3);

    Wm3::Stream kStream;
    // Inserting the root is enough, since the leaf and the tape are saved through its links.
    kStream.Insert(spkRoot);
    TArray<unsigned char> kBytes;
    ASSERT_TRUE(kStream.Save(kBytes)) << kStream.GetLastError();
    // Header: signature, version, object count, top-level count, one id;
    // each record: type name, record length, then the object's Save bytes.
    int iExpected = 4 + 4 + 4 + 4 + 4;
    for (const Object* pkObject : {static_cast<Object*>(spkRoot), static_cast<Object*>(spkLeaf),
                                   static_cast<Object*>(spkTape)})
    {
        // For a Test.Node this adds 4 + 9 + 4 = 17 bytes in front of the object's own data.
        iExpected += 4 + static_cast<int>(std::strlen(pkObject->GetType().GetName())) + 4 + pkObject->GetDiskUsed();
    }
    EXPECT_EQ(kBytes.GetQuantity(), iExpected);
    BreakLinks({spkRoot});
}
