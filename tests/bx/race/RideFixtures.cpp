/*
 * Builds ride records and their encoded forms for tests. A record goes through SaveStream to raw
 * stream bytes, WrapBlock puts a header before them and compresses them, and ToText turns the
 * block into Base64; WrapText joins the last two steps and ToBlock undoes the last. The body
 * functions write single objects by hand instead, so a test can choose values that no saved record
 * would give.
 */
#include "RideFixtures.h"

#include <bzlib.h>

#include <gtest/gtest.h>

#include "base/codec/Base64.h"
#include "platform/arbor/stream/KeyEventStream.h"
#include "platform/wm3/object/Stream.h"

Wm3::Pointer<RaceData> MakeRide()
{
    // The name mixes ASCII, an accented letter and Japanese, so a conversion that handles only one
    // of them changes it.
    Wm3::Pointer<RaceData> spkRide =
        new RaceData(new PlayerData(u"J\u00f6rg \u8d70\u308b", 7, true), 3, RaceData::Qualifying, 987654, true);
    Wm3::KeyEventStream& rkEvents = *spkRide->m_spkKeyEvents;
    // Events are pushed in rising step order, two of them sharing step 0, and each press has its
    // release: key 4, for example, is held from 600 to 612.
    rkEvents.Push(0, 0, true);
    rkEvents.Push(0, 2, true);
    rkEvents.Push(140, 2, false);
    rkEvents.Push(600, 4, true);
    rkEvents.Push(612, 4, false);
    rkEvents.Push(1100, 0, false);
    Wm3::TArray<unsigned char> kSnapshot;
    // The largest value is 35 * 7 = 245, so no byte wraps and all 36 differ; a shifted or swapped
    // byte shows up.
    for (int i = 0; i < 36; ++i)
        kSnapshot.Append(static_cast<unsigned char>(i * 7));
    rkEvents.PushState(499, kSnapshot);
    // The second snapshot differs from the first in this byte alone, 0 against 255, so mixing up
    // the two is noticed.
    kSnapshot.SetElement(0, 0xff);
    rkEvents.PushState(999, kSnapshot);
    spkRide->m_iState = RaceData::Finished;
    spkRide->m_iDistance = 1234;
    spkRide->m_iTime = 34567;
    for (const int iTime : {12345, 23456, 34567})
        spkRide->m_kCheckpointTimes.Append(iTime);
    spkRide->m_iMaxSpeed = 15432;
    return spkRide;
}

// A failed ASSERT leaves only this function, and the calling test runs on. Both null checks come
// first because the comparisons after them dereference the pointers of both rides.
void ExpectSameRide(const RaceData& rkExpected, const RaceData& rkActual)
{
    ASSERT_EQ(rkExpected.m_spkPlayer == nullptr, rkActual.m_spkPlayer == nullptr);
    if (rkExpected.m_spkPlayer)
    {
        EXPECT_TRUE(rkExpected.m_spkPlayer->m_kName == rkActual.m_spkPlayer->m_kName);
        EXPECT_EQ(rkExpected.m_spkPlayer->m_iEdition, rkActual.m_spkPlayer->m_iEdition);
        EXPECT_EQ(rkExpected.m_spkPlayer->m_bGender, rkActual.m_spkPlayer->m_bGender);
    }
    ASSERT_EQ(rkExpected.m_spkKeyEvents == nullptr, rkActual.m_spkKeyEvents == nullptr);
    if (rkExpected.m_spkKeyEvents)
    {
        EXPECT_TRUE(*rkExpected.m_spkKeyEvents == *rkActual.m_spkKeyEvents);
    }
    EXPECT_EQ(rkExpected.m_iTrackID, rkActual.m_iTrackID);
    EXPECT_EQ(rkExpected.m_iRaceType, rkActual.m_iRaceType);
    EXPECT_EQ(rkExpected.m_iCredit, rkActual.m_iCredit);
    EXPECT_EQ(rkExpected.m_bBeginner, rkActual.m_bBeginner);
    EXPECT_EQ(rkExpected.m_iState, rkActual.m_iState);
    EXPECT_EQ(rkExpected.m_iDistance, rkActual.m_iDistance);
    EXPECT_EQ(rkExpected.m_iTime, rkActual.m_iTime);
    // Copied into vectors, the times are compared by length as well as by value, and a failure
    // prints them.
    EXPECT_EQ(std::vector<int>(rkExpected.m_kCheckpointTimes.GetArray(),
                               rkExpected.m_kCheckpointTimes.GetArray() + rkExpected.m_kCheckpointTimes.GetQuantity()),
              std::vector<int>(rkActual.m_kCheckpointTimes.GetArray(),
                               rkActual.m_kCheckpointTimes.GetArray() + rkActual.m_kCheckpointTimes.GetQuantity()));
    EXPECT_EQ(rkExpected.m_iMaxSpeed, rkActual.m_iMaxSpeed);
}

std::vector<unsigned char> SaveStream(RaceData* pkRaceData)
{
    Wm3::Stream kSave;
    kSave.Insert(pkRaceData);
    Wm3::TArray<unsigned char> kBytes;
    // EXPECT is used because ASSERT cannot return from a function that has a result; after a
    // failed save the bytes are still handed back.
    EXPECT_TRUE(kSave.Save(kBytes)) << kSave.GetLastError();
    return ToVector(kBytes);
}

// The block is 8 header bytes, the announced size and the version, followed by bzip2 data. The
// announced size is written as given and not checked against the stream, so a test can make it
// lie.
std::vector<unsigned char> WrapBlock(const std::vector<unsigned char>& rkStream, unsigned int uiAnnounced,
                                     unsigned int uiVersion)
{
    std::vector<unsigned char> kBlock =
        StreamBytes().U32(uiAnnounced).U32(uiVersion).Get();
    // Room for data that does not shrink: bzip2 may need 1 % and 600 bytes more than its input, so
    // 1000 bytes get 1610.
    unsigned int uiCapacity = static_cast<unsigned int>(rkStream.size() + rkStream.size() / 100 + 600);
    kBlock.resize(8 + uiCapacity);
    // uiCapacity goes in as the room available and comes back as the size used, which is why the
    // block is resized again below.
    const int iResult = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(&kBlock[8]), &uiCapacity,
                                                 const_cast<char*>(reinterpret_cast<const char*>(rkStream.data())),
                                                 static_cast<unsigned int>(rkStream.size()), 9, 0, 30);
    EXPECT_EQ(iResult, BZ_OK);
    kBlock.resize(8 + uiCapacity);
    return kBlock;
}

Wm3::String WrapText(const std::vector<unsigned char>& rkStream)
{
    return ToText(WrapBlock(rkStream, static_cast<unsigned int>(rkStream.size())));
}

Wm3::String ToText(const std::vector<unsigned char>& rkBlock)
{
    return Wm3::BinToBase64(rkBlock.data(), static_cast<int>(rkBlock.size()));
}

std::vector<unsigned char> ToBlock(const Wm3::String& rkText)
{
    return ToVector(Wm3::Base64ToBin(rkText));
}

// The bytes follow the order of the calls, so that order is the layout. The count is separate from
// the times: with two times and an iQuantity of 5, the closing 9000 stands where the third time is
// expected.
StreamBytes RaceDataBody(std::uint32_t uiPlayer, std::uint32_t uiKeyEvents, const std::vector<int>& rkTimes,
                         int iQuantity)
{
    StreamBytes kBody;
    kBody.Text("").U32(uiPlayer).I32(3).I32(1).U32(uiKeyEvents).I32(42).Byte(0).I32(0).I32(100).I32(5000);
    kBody.I32(iQuantity);
    for (const int iTime : rkTimes)
        kBody.I32(iTime);
    return kBody.I32(9000);
}

// The 7 and the 1 match what MakeRide gives its player after the name.
StreamBytes PlayerDataBody(const std::string& rkUtf8Name)
{
    return StreamBytes().Text("").Text(rkUtf8Name).I32(7).Byte(1);
}

StreamBytes EmptyKeyEventsBody()
{
    return StreamBytes().Text("").U32(0).U32(0);
}
