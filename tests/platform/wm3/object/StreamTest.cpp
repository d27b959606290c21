/*
 * Tests saving object graphs to bytes and loading them back. Expected bytes come from StreamBytes,
 * or a graph goes through Save, Load and Save again and is compared at each stage. The fixture
 * enters the factories before each test, holds the objects by counted pointers while the test
 * runs, and clears their links afterwards, because a cycle of counted links would never release
 * itself.
 */
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Stream.h"
#include "tests/platform/wm3/object/StreamBytes.h"
#include "tests/platform/wm3/object/GraphCompare.h"
#include "tests/platform/wm3/object/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

using Wm3::Object;
using Wm3::Pointer;
using Wm3::Stream;
using Wm3::TArray;

namespace {

class StreamTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTestFactories(); }

    void TearDown() override
    {
        std::vector<Object*> kRoots;
        for (const Pointer<Object>& rspkObject : m_kKeep)
            kRoots.push_back(rspkObject);
        // m_kKeep still holds the objects here, so the plain pointers in kRoots stay valid while
        // the links are cleared. The objects go when the fixture's member is destroyed.
        BreakLinks(kRoots);
    }

    // Keeps the objects of a test alive until its links are broken.
    template <class T>
    T* Keep(T* pkObject)
    {
        m_kKeep.emplace_back(pkObject);
        return pkObject;
    }

    // The top-level objects of a load; every loaded object is kept, as
    // uncounted owner links may be all that holds some of them.
    std::vector<Object*> Loaded(const Stream& rkStream)
    {
        // This loop runs over everything that was loaded, while the list built below has the
        // top-level objects only.
        for (int i = 0; i < rkStream.GetOrderedQuantity(); ++i)
            Keep(rkStream.GetOrderedObject(i));
        std::vector<Object*> kObjects;
        for (int i = 0; i < rkStream.GetObjectCount(); ++i)
            kObjects.push_back(rkStream.GetObjectAt(i));
        return kObjects;
    }

    std::vector<Pointer<Object>> m_kKeep;
};

}  // namespace

// root --next--> leaf, root's children: tape and a null; leaf's owner is the
// root (an uncounted back link); the tape is also a top-level object.
TEST_F(StreamTest, SavedBytesFollowTheDocumentedLayout)
{
    TestNode* pkRoot = Keep(new TestNode("root", 7));
    pkRoot->m_kLabel = "hi";
    pkRoot->m_bFlag = true;
    pkRoot->m_dScale = 0.5;
    pkRoot->m_kFloats.Append(1.5f);
    pkRoot->m_kInts.Append(-2);
    TestLeaf* pkLeaf = new TestLeaf("leaf", 0xABCDu);
    pkLeaf->m_iValue = -1;
    pkLeaf->m_pkOwner = pkRoot;
    pkLeaf->m_kPosition = Wm3::Vector3<float>(1.0f, 2.0f, 3.0f);
    pkLeaf->m_kOrientation = Wm3::Matrix3<float>(4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f);
    // From here on the root's counted link holds the leaf, which is why the leaf needs no Keep.
    // Its owner link back is a plain pointer and makes no counted cycle.
    pkRoot->m_spkNext = pkLeaf;
    TestTape* pkTape = new TestTape("tape");
    pkTape->m_kEvents.Append(5);
    pkTape->m_kEvents.Append(6);
    pkRoot->m_kChildren.Append(Pointer<Object>(pkTape));
    pkRoot->m_kChildren.Append(Pointer<Object>());

    Stream kStream;
    ASSERT_TRUE(kStream.Insert(pkRoot));
    // The tape is also a child of the root, yet it is accepted as a top-level object of its own.
    ASSERT_TRUE(kStream.Insert(pkTape));
    // A second insert of the same object and a null are both turned away, so the header below
    // still lists two top-level ids.
    EXPECT_FALSE(kStream.Insert(pkTape));
    EXPECT_FALSE(kStream.Insert(nullptr));
    TArray<unsigned char> kBytes;
    ASSERT_TRUE(kStream.Save(kBytes)) << kStream.GetLastError();

    // Ids start at 1 and follow the Register walk: the root is 1, the leaf 2 through m_spkNext,
    // the tape 3 as a child. The object count is therefore 3, with ids 1 and 3 at the top level.
    StreamBytes kExpected = StreamBytes::Header(3, {1, 3});
    // The last arguments are the links: next is 2, the children are the tape and a null written as
    // 0, and there is no owner.
    kExpected.Record("Test.Node", NodeBody("root", 7, "hi", true, 0.5, {1.5f}, {-2}, 2, {3, 0}, 0));
    // Owner id 1 points back to the root. The fields a leaf adds follow the complete node body
    // within the same record.
    StreamBytes kLeafBody = NodeBody("leaf", -1, "", false, 0.0, {}, {}, 0, {}, 1).U32(0xABCD);
    for (int i = 1; i <= 12; ++i)  // the position, then the orientation row by row
        kLeafBody.F32(static_cast<float>(i));
    kExpected.Record("Test.Leaf", kLeafBody);
    kExpected.Record("Test.Tape", StreamBytes().Text("tape").U32(2).I32(5).I32(6));
    EXPECT_EQ(ToVector(kBytes), kExpected.Get());

    Stream kLoaded;
    // Loading the hand-built bytes rather than the saved ones checks the reader against the layout
    // on its own.
    ASSERT_TRUE(kLoaded.Load(kExpected.Get().data(), kExpected.Size())) << kLoaded.GetLastError();
    EXPECT_EQ(kLoaded.GetOrderedQuantity(), 3);
    EXPECT_STREQ(kLoaded.GetLastError(), "");
    EXPECT_TRUE(SameGraph({pkRoot, pkTape}, Loaded(kLoaded)));
    // The second top-level object is the very tape the root holds.
    auto* pkLoadedRoot = static_cast<TestNode*>(kLoaded.GetObjectAt(0));
    EXPECT_EQ(pkLoadedRoot->m_kChildren[0], kLoaded.GetObjectAt(1));
    EXPECT_EQ(pkLoadedRoot->m_spkNext->m_pkOwner, pkLoadedRoot);
}

TEST_F(StreamTest, GraphsWithSharedLinksCyclesAndNamesComeBackEqual)
{
    // Sixty objects of the three types with seeded random values and links,
    // so that most objects are shared and many links close cycles.
    std::mt19937 kRandom(12345);
    // kNodes lists the objects that can have links, leaves included; kAll has the tapes as well,
    // which can only be link targets.
    std::vector<TestNode*> kNodes;
    std::vector<Object*> kAll;
    for (int i = 0; i < 60; ++i)
    {
        Object* pkObject = nullptr;
        // The tape test comes first, so index 3 is a tape although it also divides by 3. Tapes
        // fall on 3, 10, 17 and so on.
        if (i % 7 == 3)
        {
            auto* pkTape = new TestTape(("tape" + std::to_string(i)).c_str());
            for (unsigned int j = kRandom() % 5; j > 0; --j)
                pkTape->m_kEvents.Append(static_cast<int>(kRandom()));
            pkObject = pkTape;
        }
        else
        {
            TestNode* pkNode = nullptr;
            if (i % 3 == 0)
            {
                auto* pkLeaf = new TestLeaf("", kRandom());
                // Negative zero and 1e-40f, which is below the smallest normal float, are values
                // that careless conversion would lose.
                pkLeaf->m_kPosition = Wm3::Vector3<float>(static_cast<float>(kRandom()), -0.0f, 1e-40f);
                for (int j = 0; j < 9; ++j)
                    pkLeaf->m_kOrientation[j] = static_cast<float>(kRandom()) / 3.0f;
                pkNode = pkLeaf;
            }
            else
            {
                pkNode = new TestNode("", static_cast<int>(kRandom()));
            }
            // Every fifth index uses the same name, so names alone cannot tell the objects apart.
            pkNode->SetName(i % 5 == 0 ? "same" : ("node" + std::to_string(i)).c_str());
            // Labels are 0 to 7 characters long, with byte values from 0x80 to 0xBB. None is zero,
            // so c_str() does not cut a label short.
            pkNode->m_kLabel = std::string(kRandom() % 8, static_cast<char>(0x80 + i)).c_str();
            pkNode->m_bFlag = kRandom() % 2 == 0;
            pkNode->m_dScale = i == 1 ? -0.0 : static_cast<double>(kRandom()) / 7.0;
            // NaN is unequal even to itself and -0.0f equals 0.0f, so these values come through
            // provably only when bits are compared.
            const float afSpecial[] = {std::numeric_limits<float>::quiet_NaN(), -0.0f,
                                       std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()};
            for (const float fValue : afSpecial)
                pkNode->m_kFloats.Append(fValue);
            for (unsigned int j = kRandom() % 20; j > 0; --j)
                pkNode->m_kInts.Append(static_cast<int>(kRandom()));
            kNodes.push_back(pkNode);
            pkObject = pkNode;
        }
        Keep(pkObject);
        kAll.push_back(pkObject);
    }
    // Links are set once all objects exist, so a node may point to an earlier one, a later one or
    // itself.
    for (TestNode* pkNode : kNodes)
    {
        if (kRandom() % 4 != 0)
            pkNode->m_spkNext = kNodes[kRandom() % kNodes.size()];
        for (unsigned int j = kRandom() % 4; j > 0; --j)
            pkNode->m_kChildren.Append(Pointer<Object>(kRandom() % 6 == 0 ? nullptr : kAll[kRandom() % kAll.size()]));
        // The owner is not counted, but Keep holds every object, so the pointer stays valid
        // whatever the other links do.
        if (kRandom() % 3 == 0)
            pkNode->m_pkOwner = kNodes[kRandom() % kNodes.size()];
    }

    Stream kStream;
    // Indices 10 and 3 are tapes and have no links, so all further objects are reached from
    // kAll[0]. The indices are out of creation order, which shows that the order of insertion is
    // what counts.
    const std::vector<Object*> kRoots = {kAll[0], kAll[10], kAll[3]};
    for (Object* pkRoot : kRoots)
        ASSERT_TRUE(kStream.Insert(pkRoot));
    TArray<unsigned char> kBytes;
    ASSERT_TRUE(kStream.Save(kBytes)) << kStream.GetLastError();

    Stream kLoaded;
    ASSERT_TRUE(kLoaded.Load(kBytes.GetArray(), kBytes.GetQuantity())) << kLoaded.GetLastError();
    EXPECT_TRUE(SameGraph(kRoots, Loaded(kLoaded)));
    // The count is checked against the reachable objects, not against 60, since objects that no
    // root leads to are not saved.
    EXPECT_EQ(static_cast<size_t>(kLoaded.GetOrderedQuantity()), ReachableObjects(kRoots).size());

    // What was loaded saves to the very same bytes.
    TArray<unsigned char> kAgain;
    ASSERT_TRUE(kLoaded.Save(kAgain)) << kLoaded.GetLastError();
    // Equal bytes mean that ids, record order and float bits all survived, including the NaN that
    // == could not confirm.
    EXPECT_EQ(ToVector(kAgain), ToVector(kBytes));
}

TEST_F(StreamTest, AStreamWithoutObjectsSavesAndLoads)
{
    Stream kStream;
    TArray<unsigned char> kBytes;
    ASSERT_TRUE(kStream.Save(kBytes));
    // Only the header remains: signature, version and two zero counts, 16 bytes in all.
    EXPECT_EQ(ToVector(kBytes), StreamBytes::Header(0, {}).Get());
    ASSERT_TRUE(kStream.Load(kBytes.GetArray(), kBytes.GetQuantity())) << kStream.GetLastError();
    EXPECT_EQ(kStream.GetObjectCount(), 0);
    // With no objects, index 0 is already out of range and must give null.
    EXPECT_EQ(kStream.GetObjectAt(0), nullptr);
}

TEST_F(StreamTest, LoadReplacesTheObjectsAndARefusedLoadLeavesNone)
{
    StreamBytes kFirst = StreamBytes::Header(1, {1});
    kFirst.Record("Test.Tape", StreamBytes().Text("first").U32(0));
    StreamBytes kSecond = StreamBytes::Header(1, {1});
    kSecond.Record("Test.Tape", StreamBytes().Text("second").U32(0));

    Stream kStream;
    ASSERT_TRUE(kStream.Load(kFirst.Get().data(), kFirst.Size()));
    // This counted pointer keeps the first tape alive through the next load, so that its reference
    // count can still be read afterwards.
    Pointer<Object> spkFirst = kStream.GetObjectAt(0);
    ASSERT_TRUE(kStream.Load(kSecond.Get().data(), kSecond.Size()));
    ASSERT_EQ(kStream.GetObjectCount(), 1);
    EXPECT_EQ(kStream.GetObjectAt(0)->GetName(), Wm3::String("second"));
    EXPECT_EQ(spkFirst->GetReferences(), 1);  // the stream let go of it

    // One byte short: the body needs 4 + 5 + 4 = 13 bytes and only 12 are there. The second tape
    // from the earlier load must be gone too, not just the partly read one.
    ASSERT_FALSE(kStream.Load(kFirst.Get().data(), kFirst.Size() - 1));
    EXPECT_EQ(kStream.GetObjectCount(), 0);
    EXPECT_EQ(kStream.GetOrderedQuantity(), 0);
    EXPECT_STRNE(kStream.GetLastError(), "");

    // A load that succeeds after a refused one must also clear the old error text.
    ASSERT_TRUE(kStream.Load(kFirst.Get().data(), kFirst.Size()));
    EXPECT_STREQ(kStream.GetLastError(), "");
}

TEST_F(StreamTest, SaveRefusesStreamsThatCouldNotBeLoadedAgain)
{
    struct Case
    {
        const char* what;
        bool hideNext;
        bool unregisteredChild;
        // Only a part of the message, searched for within the whole error text.
        const char* error;
    };
    const Case acCases[] = {
        {"a link its Register walk leaves out", true, false, "no Register entered"},
        {"a type without factory", false, true, "Test.Unregistered \"odd\" under Test.Node \"root\""},
    };
    for (const Case& c : acCases)
    {
        TestNode* pkRoot = Keep(new TestNode("root"));
        pkRoot->m_spkNext = new TestNode("next");
        // With the flag off, Register skips the next node while Save still writes a link to it, so
        // that link has no entry to refer to.
        pkRoot->m_bRegisterNext = !c.hideNext;
        if (c.unregisteredChild)
        {
            pkRoot->m_kChildren.Append(Pointer<Object>(new TestUnregistered));
            pkRoot->m_kChildren[0]->SetName("odd");
        }
        Stream kStream;
        kStream.Insert(pkRoot);
        TArray<unsigned char> kBytes;
        // A marker byte: a refused Save must leave the caller's array exactly as it was.
        kBytes.Append(42);
        EXPECT_FALSE(kStream.Save(kBytes)) << c.what;
        EXPECT_NE(std::string(kStream.GetLastError()).find(c.error), std::string::npos)
            << c.what << ": " << kStream.GetLastError();
        EXPECT_EQ(ToVector(kBytes), std::vector<unsigned char>{42}) << c.what;
        // Copying the same graph has to fail as well, with null as its result.
        EXPECT_TRUE(pkRoot->Copy() == nullptr) << c.what;
    }
}
