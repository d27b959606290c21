/*
 * Tests a stream of key events and state snapshots, both kept in step order, as it is filled,
 * replayed, copied and saved. Push and PushState fill it; ReadEvent moves a cursor forward through
 * the events, so each answer depends on the reads before it, while ReadState looks up a step
 * without touching that cursor. Five of the tests start from the events of Ride(), and ExpectReads
 * checks scripted runs of reads. The last two go through Wm3::Stream, one as a round trip and one
 * with records built byte by byte.
 */
#include "platform/arbor/stream/KeyEventStream.h"

#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/object/Stream.h"
#include "tests/platform/wm3/object/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using Wm3::KeyEventStream;
using Wm3::Pointer;
using Wm3::Stream;
using Wm3::TArray;

namespace {

TArray<unsigned char> Bytes(const std::vector<unsigned char>& rkBytes)
{
    TArray<unsigned char> kBytes;
    for (const unsigned char ucByte : rkBytes)
        kBytes.Append(ucByte);
    return kBytes;
}

// One scripted ReadEvent call with its expected answer. key and pressed count only when found is
// true; rows with found false hold fillers there.
struct Read
{
    int step;
    bool found;
    int key;
    bool pressed;
};

// Runs the reads in order, checking each answer.
void ExpectReads(KeyEventStream& rkEvents, const std::vector<Read>& rkReads)
{
    for (size_t i = 0; i < rkReads.size(); ++i)
    {
        // No row expects key -1, so a read that reports success without setting the key is
        // noticed.
        int iKey = -1;
        bool bPressed = false;
        const bool bFound = rkEvents.ReadEvent(rkReads[i].step, iKey, bPressed);
        // ASSERT leaves this helper at the first wrong answer, since later reads depend on where
        // the cursor stands; the calling test itself runs on.
        ASSERT_EQ(bFound, rkReads[i].found) << "read " << i << " for step " << rkReads[i].step;
        if (bFound)
        {
            EXPECT_EQ(iKey, rkReads[i].key) << "read " << i;
            EXPECT_EQ(bPressed, rkReads[i].pressed) << "read " << i;
        }
    }
}

// Accelerate and steer left at the start, release accelerate at step 3,
// jump at 7 and release it at 9.
Pointer<KeyEventStream> Ride()
{
    Pointer<KeyEventStream> spkEvents = new KeyEventStream;
    // Two events share step 0, and reads hand them out in the order of these pushes: key 0, then
    // key 2.
    spkEvents->Push(0, 0, true);
    spkEvents->Push(0, 2, true);
    spkEvents->Push(3, 0, false);
    spkEvents->Push(7, 4, true);
    spkEvents->Push(9, 4, false);
    return spkEvents;
}

class KeyEventStreamTest : public ::testing::Test
{
protected:
    // Runs before each test, so RegisterFactory is called repeatedly in one process and has to
    // bear that.
    void SetUp() override { KeyEventStream::RegisterFactory(); }
};

}  // namespace

TEST_F(KeyEventStreamTest, ReadEventHandsOutEachEventOfExactlyThatStepOnce)
{
    Pointer<KeyEventStream> spkEvents = Ride();
    // The first read for step 7 moves the cursor past step 3, so the later read for step 3 finds
    // nothing, and the second read for step 7 finds its only event spent. The miss for step 8 must
    // leave the event of step 9 in place.
    ExpectReads(*spkEvents, {
                                {0, true, 0, true},
                                {0, true, 2, true},
                                {0, false, 0, false},
                                {1, false, 0, false},
                                // Step 3 was never asked for: its event is passed over.
                                {7, true, 4, true},
                                {3, false, 0, false},
                                {7, false, 0, false},
                                {8, false, 0, false},
                                {9, true, 4, false},
                                {10, false, 0, false},
                            });
}

TEST_F(KeyEventStreamTest, PushBehindTheCursorIsNotReadAgainAndKeepsTheNextEvent)
{
    Pointer<KeyEventStream> spkEvents = Ride();
    ExpectReads(*spkEvents, {{0, true, 0, true}, {0, true, 2, true}, {3, true, 0, false}});
    // Three reads have put the cursor before the event of step 7. This event sorts in ahead of the
    // cursor, which has to move along by one; otherwise it would point at the release of step 3
    // again.
    spkEvents->Push(1, 3, true);   // a step the replay has passed
    spkEvents->Push(9, 1, true);   // behind the release of jump at 9
    ExpectReads(*spkEvents, {{1, false, 0, false}, {7, true, 4, true}, {9, true, 4, false}, {9, true, 1, true}});
    EXPECT_EQ(spkEvents->GetEventQuantity(), 7);
}

TEST_F(KeyEventStreamTest, ReadStateGivesTheSnapshotOfExactlyThatStep)
{
    Pointer<KeyEventStream> spkEvents = Ride();
    // Snapshots may be pushed in any step order, here 999 before 499. The second push for 999
    // takes the place of the first, which leaves two snapshots in the end.
    spkEvents->PushState(999, Bytes({9, 9}));
    spkEvents->PushState(499, Bytes({4, 9, 9}));
    spkEvents->PushState(999, Bytes({1, 2, 3}));  // replaces

    // Old content must not show through: these four bytes give way to three, and a step without a
    // snapshot empties the array.
    TArray<unsigned char> kBytes = Bytes({7, 7, 7, 7});
    spkEvents->ReadState(499, kBytes);
    EXPECT_EQ(ToVector(kBytes), (std::vector<unsigned char>{4, 9, 9}));
    spkEvents->ReadState(999, kBytes);
    EXPECT_EQ(ToVector(kBytes), (std::vector<unsigned char>{1, 2, 3}));
    spkEvents->ReadState(500, kBytes);
    EXPECT_EQ(kBytes.GetQuantity(), 0);
    EXPECT_EQ(spkEvents->GetStateQuantity(), 2);

    // Snapshot reads leave the event cursor alone.
    ExpectReads(*spkEvents, {{0, true, 0, true}});
}

TEST_F(KeyEventStreamTest, CopyReadsFromTheStartAndLeavesTheOriginalWhereItWas)
{
    Pointer<KeyEventStream> spkEvents = Ride();
    spkEvents->PushState(499, Bytes({1, 2, 3, 4, 5}));
    ExpectReads(*spkEvents, {{0, true, 0, true}, {0, true, 2, true}, {3, true, 0, false}});

    Pointer<KeyEventStream> spkCopy = Wm3::DynamicCast<KeyEventStream>(spkEvents->Copy());
    ASSERT_NE(spkCopy, nullptr);
    EXPECT_NE(spkCopy, spkEvents);
    // Equality leaves the cursor out: the original has read three events by now and the copy none.
    EXPECT_TRUE(*spkCopy == *spkEvents);
    ExpectReads(*spkCopy, {{0, true, 0, true}, {0, true, 2, true}, {3, true, 0, false}});
    ExpectReads(*spkEvents, {{3, false, 0, false}, {7, true, 4, true}});
}

TEST_F(KeyEventStreamTest, StreamKeepsEventsAndSnapshotsOfAnyLengthAndSizesItsRecord)
{
    Pointer<KeyEventStream> spkEvents = Ride();
    // Lengths of 36, 5, 0 and 1 bytes cover snapshots with and without padding to four bytes. Step
    // -1 is pushed last yet must be saved first, as loading accepts ascending steps only.
    spkEvents->PushState(499, Bytes(std::vector<unsigned char>(36, 0xab)));
    spkEvents->PushState(999, Bytes({1, 2, 3, 4, 5}));
    spkEvents->PushState(1499, TArray<unsigned char>());
    spkEvents->PushState(-1, Bytes({0xff}));

    Stream kSave;
    kSave.Insert(spkEvents);
    TArray<unsigned char> kBytes;
    ASSERT_TRUE(kSave.Save(kBytes)) << kSave.GetLastError();
    const int iTypeLength = static_cast<int>(std::strlen(KeyEventStream::TYPE.GetName()));
    // GetDiskUsed has to match to the byte what saving the object writes: the rest is a fixed 28
    // bytes and the length of the type name.
    EXPECT_EQ(kBytes.GetQuantity(), 16 + 4 + 8 + iTypeLength + spkEvents->GetDiskUsed());

    Stream kLoad;
    ASSERT_TRUE(kLoad.Load(kBytes.GetArray(), kBytes.GetQuantity())) << kLoad.GetLastError();
    // This raw pointer is not deleted here and is used only while kLoad is in scope.
    KeyEventStream* pkLoaded = Wm3::DynamicCast<KeyEventStream>(kLoad.GetObjectAt(0));
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_TRUE(*pkLoaded == *spkEvents);
    TArray<unsigned char> kState;
    pkLoaded->ReadState(999, kState);
    EXPECT_EQ(ToVector(kState), (std::vector<unsigned char>{1, 2, 3, 4, 5}));
}

TEST_F(KeyEventStreamTest, LoadRefusesRecordsOutOfOrderOrBeyondTheirBytes)
{
    struct Case
    {
        const char* name;
        StreamBytes body;
        const char* error;  // a fragment of the reason, empty for a good record
    };
    // The name, then two events (step, key, pressed) and the snapshot count.
    const auto kEvents = [](int iFirst, int iSecond) {
        // An event takes nine bytes, two four-byte integers and one byte. Each caller has to
        // append the snapshot count and the snapshots themselves.
        return StreamBytes().Text("").U32(2).I32(iFirst).I32(0).Byte(1).I32(iSecond).I32(0).Byte(0);
    };
    // Events may share a step, as 2 and 2 in the good record, but snapshots may not. The three
    // snapshot bytes 01 02 03 sit in a little-endian word whose fourth byte is padding, so
    // 0x00030201 loads and 0x01030201 is refused. The counts of 1000 and 5 both promise more than
    // the bytes left can hold.
    const std::vector<Case> kCases = {
        {"good", kEvents(2, 2).U32(1).I32(5).U32(3).U32(0x00030201), ""},
        {"events out of step order", kEvents(3, 2).U32(0), "after one for step 3"},
        {"two snapshots of one step", kEvents(0, 1).U32(2).I32(5).U32(0).I32(5).U32(0), "after one for step 5"},
        {"padding that is not zero", kEvents(0, 1).U32(1).I32(5).U32(3).U32(0x01030201), "padding"},
        {"an event count beyond the bytes", StreamBytes().Text("").U32(1000).I32(0), "count of 1000"},
        {"a snapshot longer than its bytes", kEvents(0, 1).U32(1).I32(5).U32(5).U32(0), "count of 5"},
        {"a pressed byte of 2", StreamBytes().Text("").U32(1).I32(0).I32(0).Byte(2).U32(0), "bool byte 2"},
    };
    for (const Case& rkCase : kCases)
    {
        StreamBytes kBytes = StreamBytes::Header(1, {1});
        kBytes.Record(KeyEventStream::TYPE.GetName(), rkCase.body);
        // A new stream for each case keeps the objects and the error text of one load out of the
        // next.
        Stream kLoad;
        const bool bLoaded = kLoad.Load(kBytes.Get().data(), kBytes.Size());
        if (rkCase.error[0] == '\0')
        {
            EXPECT_TRUE(bLoaded) << rkCase.name << ": " << kLoad.GetLastError();
            continue;
        }
        EXPECT_FALSE(bLoaded) << rkCase.name;
        EXPECT_NE(std::string(kLoad.GetLastError()).find(rkCase.error), std::string::npos)
            << rkCase.name << ": " << kLoad.GetLastError();
    }
}
