/*
 * Feeds damaged, contradictory and random bytes to Stream::Load and checks that it either loads
 * them or refuses them with an error, leaving no objects behind in the refusals checked for it.
 * Helper functions assemble byte streams record by record, and LoadBytes runs one load and returns
 * a summary that outlives the stream. Record ids count from 1 in the order of the records, and 0
 * stands for no link. Factories must be registered before a load, since records name their types
 * as text.
 */
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Stream.h"
#include "tests/platform/wm3/object/StreamBytes.h"
#include "tests/platform/wm3/object/TestObjects.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using Wm3::Object;
using Wm3::Stream;

namespace {

// The largest signed 32-bit value: it passes a sign check but far exceeds what these short streams
// could hold, so it must be refused by comparing it with the bytes that remain.
constexpr std::uint32_t kHuge = 0x7fffffff;

// The node's record up to (not including) its float count.
StreamBytes NodeStart()
{
    return StreamBytes().Text("n").I32(1).Text("ab").Byte(1).F64(2.0);
}

// A node (top-level, its next is the tape, its one child the tape) and a tape.
StreamBytes GoodStream()
{
    // Two records, with id 1 as the single top-level object. In the node's body the next and owner
    // ids are 0, and the child id 2 is the tape.
    StreamBytes kBytes = StreamBytes::Header(2, {1});
    kBytes.Record("Test.Node", NodeBody("n", 1, "ab", true, 2.0, {1.0f, 2.0f}, {3}, 0, {2}, 0));
    return kBytes.Record("Test.Tape", StreamBytes().Text("t").U32(1).I32(4));
}

// Puts the given bodies in records 1 and 2 and an empty tape in record 3. Link id 3 is therefore
// an object of the wrong type for a node link, and 4 is the first id past the end.
StreamBytes TwoNodes(const StreamBytes& rkFirst, const StreamBytes& rkSecond)
{
    StreamBytes kBytes = StreamBytes::Header(3, {1});
    kBytes.Record("Test.Node", rkFirst).Record("Test.Node", rkSecond);
    return kBytes.Record("Test.Tape", StreamBytes().Text("t").U32(0));
}

struct LoadResult
{
    bool loaded;
    std::string error;
    // Adds the stream's object count and its top-level count, so 0 means that both lists are
    // empty.
    int objects;
};

LoadResult LoadBytes(const std::vector<unsigned char>& rkBytes)
{
    Stream kStream;
    const bool bLoaded = kStream.Load(rkBytes.data(), static_cast<int>(rkBytes.size()));
    // The error text is copied into a std::string here because the result is used after the stream
    // is gone.
    LoadResult kResult{bLoaded, kStream.GetLastError(), kStream.GetObjectCount() + kStream.GetOrderedQuantity()};
    std::vector<Object*> kRoots;
    for (int i = 0; i < kStream.GetOrderedQuantity(); ++i)
        kRoots.push_back(kStream.GetOrderedObject(i));
    // Bytes that load may describe a cycle, which reference counts alone would not free. The links
    // are cut while the stream still exists and the gathered raw pointers are valid.
    BreakLinks(kRoots);
    return kResult;
}

class HostileStream : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTestFactories(); }
};

}  // namespace

TEST_F(HostileStream, EveryTruncationIsRefused)
{
    const std::vector<unsigned char> kGood = GoodStream().Get();
    // The uncut stream has to load, or the refusals below would prove nothing about the cuts.
    ASSERT_TRUE(LoadBytes(kGood).loaded) << LoadBytes(kGood).error;
    // Runs from the empty stream up to one byte short of the whole, so cuts fall inside the
    // header, type names, lengths and bodies.
    for (size_t uiSize = 0; uiSize < kGood.size(); ++uiSize)
    {
        const LoadResult kResult = LoadBytes(std::vector<unsigned char>(kGood.begin(), kGood.begin() + uiSize));
        EXPECT_FALSE(kResult.loaded) << "cut at " << uiSize;
        EXPECT_FALSE(kResult.error.empty()) << "cut at " << uiSize;
        EXPECT_EQ(kResult.objects, 0) << "cut at " << uiSize;
    }
}

TEST_F(HostileStream, MalformedStreamsAreRefusedForTheirFault)
{
    // A valid empty tape of 9 bytes: a 4-byte length, the letter t and a 4-byte event count. The
    // cases that use it put their fault in what surrounds it.
    const StreamBytes kTape = StreamBytes().Text("t").U32(0);
    struct Case
    {
        const char* what;
        StreamBytes bytes;
        // A fragment that must occur in the error message, which shows that the load failed for
        // the intended reason and not for an earlier one.
        const char* error;
    };
    // Lengths decide several cases. A record that claims 6 bytes for the 9-byte tape leaves 1 byte
    // after the name, too few for the count. The name with a NUL is built with an explicit length
    // of 11, because a plain literal would end at the NUL and give a valid type name.
    const std::vector<Case> kCases = {
        {"another signature", StreamBytes().Raw("BXOT").U32(1).U32(0).U32(0), "signature"},
        {"another version", StreamBytes().Raw("BXOS").U32(2).U32(0).U32(0), "version 2"},
        {"object count 2^31 - 1", StreamBytes::Header(kHuge, {1}).Record("Test.Tape", kTape), "cannot fit"},
        {"top-level count 2^31 - 1", StreamBytes().Raw("BXOS").U32(1).U32(1).U32(kHuge).Record("Test.Tape", kTape),
         "count of 2147483647"},
        {"more top-level objects than objects", StreamBytes::Header(1, {1, 1}).Record("Test.Tape", kTape),
         "2 top-level objects"},
        {"top-level id 0", StreamBytes::Header(1, {0}).Record("Test.Tape", kTape), "names none"},
        {"top-level id past the objects", StreamBytes::Header(1, {2}).Record("Test.Tape", kTape), "names none"},
        {"a top-level object listed twice",
         StreamBytes::Header(2, {2, 2}).Record("Test.Tape", kTape).Record("Test.Tape", kTape), "listed twice"},
        {"a type name of 2^31 bytes", StreamBytes::Header(1, {1}).U32(0x80000000u).Raw("Test.Tape"),
         "count of 2147483648"},
        {"an unknown type", StreamBytes::Header(1, {1}).Record("Test.Nothing", kTape), "unknown type \"Test.Nothing\""},
        {"a type name that differs in case", StreamBytes::Header(1, {1}).Record("test.tape", kTape), "unknown type"},
        {"a type name holding a NUL", StreamBytes::Header(1, {1}).Record(std::string("Test.Tape\0x", 11), kTape),
         "holds a NUL"},
        {"a record longer than the stream", StreamBytes::Header(1, {1}).Text("Test.Tape").U32(1000).Append(kTape),
         "claims 1000 bytes"},
        {"a record shorter than its object", StreamBytes::Header(1, {1}).Text("Test.Tape").U32(6).Append(kTape),
         "left in the record"},
        {"a record with bytes left over", StreamBytes::Header(1, {1}).Record("Test.Tape", StreamBytes(kTape).Byte(0)),
         "left unread"},
        {"trailing garbage", StreamBytes(GoodStream()).Byte(0), "follow the last record"},
        {"fewer records than counted",
         StreamBytes::Header(3, {1}).Record("Test.Tape", kTape).Record("Test.Tape", kTape), "left in the stream"},
        {"a float count of 2^31 - 1",
         StreamBytes::Header(1, {1}).Record("Test.Node", NodeStart().U32(kHuge).U32(0).U32(0).U32(0).U32(0)),
         "count of 2147483647"},
        {"a child count of 2^31 - 1",
         StreamBytes::Header(1, {1}).Record("Test.Node", NodeStart().U32(0).U32(0).U32(0).U32(kHuge).U32(0)),
         "count of 2147483647"},
        {"a string length of 2^31 - 1", StreamBytes::Header(1, {1}).Record("Test.Tape", StreamBytes().U32(kHuge)),
         "count of 2147483647"},
        {"a bool byte of 2",
         StreamBytes::Header(1, {1}).Record(
             "Test.Node", StreamBytes().Text("n").I32(1).Text("").Byte(2).F64(0).U32(0).U32(0).U32(0).U32(0).U32(0)),
         "bool byte 2"},
        {"a link id past the objects", TwoNodes(NodeBody("a", 0, "", false, 0, {}, {}, 4, {}, 0),
                                                NodeBody("b", 0, "", false, 0, {}, {}, 0, {}, 0)),
         "link id 4"},
        {"a link id of 2^32 - 1", TwoNodes(NodeBody("a", 0, "", false, 0, {}, {}, 0, {0xffffffffu}, 0),
                                           NodeBody("b", 0, "", false, 0, {}, {}, 0, {}, 0)),
         "link id 4294967295"},
        {"a tape where a node belongs", TwoNodes(NodeBody("a", 0, "", false, 0, {}, {}, 3, {}, 0),
                                                 NodeBody("b", 0, "", false, 0, {}, {}, 0, {}, 0)),
         "links to record 3 of type Test.Tape where a Test.Node belongs"},
        // The nodes link to each other both ways; the refusal must come
        // before either link is made, or the pair would never be freed.
        {"a cycle with a tape as owner", TwoNodes(NodeBody("a", 0, "", false, 0, {}, {}, 2, {}, 0),
                                                  NodeBody("b", 0, "", false, 0, {}, {}, 1, {2}, 3)),
         "where a Test.Node belongs"},
    };
    for (const Case& c : kCases)
    {
        const LoadResult kResult = LoadBytes(c.bytes.Get());
        EXPECT_FALSE(kResult.loaded) << c.what;
        EXPECT_NE(kResult.error.find(c.error), std::string::npos) << c.what << ": " << kResult.error;
        EXPECT_EQ(kResult.objects, 0) << c.what;
    }

    Stream kStream;
    // No data at all is refused like a short stream, and the refusal still sets an error text.
    EXPECT_FALSE(kStream.Load(nullptr, 0));
    EXPECT_STRNE(kStream.GetLastError(), "");
}

TEST_F(HostileStream, ALinkToADerivedTypeIsTaken)
{
    // The node names record 2 as its next, its child and its owner, so one leaf must satisfy three
    // links, two of which are checked below.
    StreamBytes kBytes = StreamBytes::Header(2, {1});
    kBytes.Record("Test.Node", NodeBody("a", 0, "", false, 0, {}, {}, 2, {2}, 2));
    // A leaf's body is a node's body followed by its code, here 9, and twelve floats for its
    // position and orientation.
    StreamBytes kLeafBody = NodeBody("b", 0, "", false, 0, {}, {}, 0, {}, 0).U32(9);
    for (int i = 0; i < 12; ++i)
        kLeafBody.F32(0.0f);
    kBytes.Record("Test.Leaf", kLeafBody);
    Stream kStream;
    ASSERT_TRUE(kStream.Load(kBytes.Get().data(), kBytes.Size())) << kStream.GetLastError();
    // Objects are indexed from 0 while link ids start at 1, so index 0 is record 1.
    auto* pkNode = static_cast<TestNode*>(kStream.GetObjectAt(0));
    EXPECT_TRUE(pkNode->m_spkNext->IsExactly(TestLeaf::TYPE));
    EXPECT_EQ(pkNode->m_pkOwner, pkNode->m_spkNext);
}

TEST_F(HostileStream, FlippedAndRandomBytesAreLoadedOrRefusedCleanly)
{
    const std::vector<unsigned char> kGood = GoodStream().Get();
    for (size_t i = 0; i < kGood.size(); ++i)
    {
        // The masks flip the lowest bit, the highest bit and the whole byte, which turns a count
        // into a near miss, a huge value or something in between.
        for (const unsigned char ucMask : {0x01, 0x80, 0xff})
        {
            std::vector<unsigned char> kBytes = kGood;
            kBytes[i] ^= ucMask;
            const LoadResult kResult = LoadBytes(kBytes);
            // Some flips still give a valid stream, for instance one inside a float, so the test
            // does not demand refusal. It demands that success and an empty error text go
            // together.
            EXPECT_EQ(kResult.loaded, kResult.error.empty()) << "byte " << i << " ^ " << int(ucMask);
        }
    }

    // The fixed seed makes the rounds the same on each run, so a failing round number can be
    // reproduced.
    std::mt19937 kRandom(99);
    for (int iRound = 0; iRound < 2000; ++iRound)
    {
        std::vector<unsigned char> kBytes = StreamBytes::Header(1 + kRandom() % 3, {1}).Get();
        // Adds 0 to 95 bytes, which the loop below fills with random values.
        kBytes.resize(kBytes.size() + kRandom() % 96);
        // The header takes 20 bytes: signature, version, object count, top-level count and one id,
        // four bytes each. Leaving it intact lets the random bytes get past the header checks and
        // reach the record parsing.
        for (size_t i = 20; i < kBytes.size(); ++i)
            kBytes[i] = static_cast<unsigned char>(kRandom());
        const LoadResult kResult = LoadBytes(kBytes);
        EXPECT_EQ(kResult.loaded, kResult.error.empty()) << "round " << iRound;
    }
}
