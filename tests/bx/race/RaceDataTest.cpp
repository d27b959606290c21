/*
 * Checks the ride record RaceData: its starting values, its binary stream and its copy. Rides are
 * saved with SaveStream, loaded again through Wm3::Stream and compared by ExpectSameRide. The
 * stream's length is also computed by hand from what each object announces as its size. One test
 * writes the stream bytes itself to give a count that a saved ride would not have.
 */
#include "bx/race/RaceData.h"

#include "RideFixtures.h"
#include "bx/race/RegisterRaceFactories.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/object/Stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class RaceDataTest : public ::testing::Test
{
protected:
    // Loading makes objects from the class names in the stream, so the factories are registered
    // first. This runs before each test and so repeats within one program run.
    void SetUp() override { RegisterRaceFactories(); }
};

// Bytes one object takes in a stream, its class name included. A RaceData without checkpoints
// announces 45 bytes and its name has 12 characters, so its record takes 8 + 12 + 45 = 65.
int RecordSize(const Wm3::Object* pkObject)
{
    return 8 + static_cast<int>(std::strlen(pkObject->GetType().GetName())) + pkObject->GetDiskUsed();
}

struct RideCase
{
    const char* name;
    std::function<Wm3::Pointer<RaceData>()> make;
};

// Rides whose streams differ in what they hold.
std::vector<RideCase> RideCases()
{
    return {
        {"a finished ride", [] { return MakeRide(); }},
        {"a new ride, no checkpoints",
         [] {
             return Wm3::Pointer<RaceData>(
                 new RaceData(new PlayerData(u"", 1, false), 2, RaceData::Training, 0, false));
         }},
        {"no player, no key events",
         [] {
             // Null links add no record to the stream, so this ride is a single object.
             Wm3::Pointer<RaceData> spkRide = MakeRide();
             spkRide->m_spkPlayer = nullptr;
             spkRide->m_spkKeyEvents = nullptr;
             return spkRide;
         }},
    };
}

}  // namespace

TEST_F(RaceDataTest, NewRideRunsFromZeroWithKeyEventsOfItsOwn)
{
    const Wm3::Pointer<RaceData> spkFirst = new RaceData(nullptr, 4, RaceData::Tournament, 77, true);
    const Wm3::Pointer<RaceData> spkSecond = new RaceData(nullptr, 4, RaceData::Tournament, 77, true);
    EXPECT_EQ(spkFirst->m_iState, RaceData::Running);
    EXPECT_EQ(spkFirst->m_iTime + spkFirst->m_iDistance + spkFirst->m_iMaxSpeed, 0);
    ASSERT_NE(spkFirst->m_spkKeyEvents, nullptr);
    // A shared key event stream would mix the recordings of two rides.
    EXPECT_NE(spkFirst->m_spkKeyEvents, spkSecond->m_spkKeyEvents);
    EXPECT_EQ(spkFirst->m_spkKeyEvents->GetEventQuantity(), 0);
}

TEST_F(RaceDataTest, StreamKeepsEveryFieldAndEachRecordIsTheSizeItsClassAnnounces)
{
    for (const RideCase& rkCase : RideCases())
    {
        SCOPED_TRACE(rkCase.name);
        Wm3::Pointer<RaceData> spkRide = rkCase.make();
        const std::vector<unsigned char> kBytes = SaveStream(spkRide);

        // Only linked objects add a record, so the sum follows the same null checks as the ride.
        int iExpected = 16 + 4 + RecordSize(spkRide);
        if (spkRide->m_spkPlayer)
            iExpected += RecordSize(spkRide->m_spkPlayer);
        if (spkRide->m_spkKeyEvents)
            iExpected += RecordSize(spkRide->m_spkKeyEvents);
        EXPECT_EQ(static_cast<int>(kBytes.size()), iExpected);
        // RaceData's own part: 41 bytes and 4 per checkpoint time.
        EXPECT_EQ(spkRide->GetDiskUsed(), 4 + 41 + 4 * spkRide->m_kCheckpointTimes.GetQuantity());

        Wm3::Stream kLoad;
        ASSERT_TRUE(kLoad.Load(kBytes.data(), static_cast<int>(kBytes.size()))) << kLoad.GetLastError();
        // A plain pointer to an object that kLoad loaded; it is used only while kLoad lives.
        const RaceData* pkLoaded = Wm3::DynamicCast<RaceData>(kLoad.GetObjectAt(0));
        ASSERT_NE(pkLoaded, nullptr);
        ExpectSameRide(*spkRide, *pkLoaded);
    }
}

TEST_F(RaceDataTest, PlayerNameIsUtf8InTheStream)
{
    const Wm3::Pointer<PlayerData> spkPlayer = new PlayerData(u"\u00e9\u8d70", 3, false);
    const Wm3::Pointer<RaceData> spkRide = new RaceData(spkPlayer, 1, RaceData::Training, 0, false);
    const std::vector<unsigned char> kBytes = SaveStream(spkRide);
    const std::string kUtf8 = "\xc3\xa9\xe8\xb5\xb0";
    const std::string kStream(kBytes.begin(), kBytes.end());
    // The length in front of the name counts UTF-8 bytes, not characters: 2 + 3 = 5 here. The
    // explicit 4 keeps the zero bytes, at which a plain C string would end.
    EXPECT_NE(kStream.find(std::string("\x05\x00\x00\x00", 4) + kUtf8), std::string::npos);
    EXPECT_EQ(spkPlayer->GetDiskUsed(), 4 + 9 + 5);
}

TEST_F(RaceDataTest, NegativeCheckpointCountLoadsAsNoCheckpoints)
{
    StreamBytes kBytes = StreamBytes::Header(1, {1});
    // Both links are 0, which loads as null, and -5 is written as the count although the list is
    // empty. The other fields must still come out with their values.
    kBytes.Record("Wm3.RaceData", RaceDataBody(0, 0, {}, -5));
    Wm3::Stream kLoad;
    ASSERT_TRUE(kLoad.Load(kBytes.Get().data(), kBytes.Size())) << kLoad.GetLastError();
    const RaceData* pkLoaded = Wm3::DynamicCast<RaceData>(kLoad.GetObjectAt(0));
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->m_kCheckpointTimes.GetQuantity(), 0);
    EXPECT_EQ(pkLoaded->m_iMaxSpeed, 9000);
    EXPECT_EQ(pkLoaded->m_spkPlayer, nullptr);
    EXPECT_EQ(pkLoaded->m_spkKeyEvents, nullptr);
}

TEST_F(RaceDataTest, CopyIsDeepAndReplaysFromTheFirstStep)
{
    Wm3::Pointer<RaceData> spkRide = MakeRide();
    int iKey = 0;
    bool bPressed = false;
    // Reading event 0 moves the original's reading position on. The copy must not take that
    // position over, or its own read of step 0 below would miss the event.
    ASSERT_TRUE(spkRide->m_spkKeyEvents->ReadEvent(0, iKey, bPressed));

    const Wm3::Pointer<RaceData> spkCopy = Wm3::DynamicCast<RaceData>(spkRide->Copy());
    ASSERT_NE(spkCopy, nullptr);
    ExpectSameRide(*spkRide, *spkCopy);
    // Equal contents are not enough: the player and the key events must be objects of their own,
    // or playing the copy would change the original.
    EXPECT_NE(spkCopy->m_spkPlayer, spkRide->m_spkPlayer);
    EXPECT_NE(spkCopy->m_spkKeyEvents, spkRide->m_spkKeyEvents);
    ASSERT_TRUE(spkCopy->m_spkKeyEvents->ReadEvent(0, iKey, bPressed));
    EXPECT_EQ(iKey, 0);
    EXPECT_TRUE(bPressed);
}
