/*
 * Checks the text form of a ride: its stream is compressed with bzip2, put behind a length and a
 * version, and written as base64. Good rides go through EncodeRaceData and DecodeRaceData and must
 * come back equal. For the refusals, the tests build damaged data at each layer, from the
 * characters down to the links between stream records, and compare the reason given and the log
 * line. The last test measures with LargestAllocation how much memory a refused text can claim.
 */
#include "bx/race/RaceDataText.h"

#include "tests/support/LogCapture.h"
#include "LargestAllocation.h"
#include "RideFixtures.h"
#include "bx/race/RegisterRaceFactories.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

class RaceDataTextTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterRaceFactories(); }
};

// A refused ride is reported as a failure here, but the caller still gets the text and goes on.
Wm3::String Encode(RaceData* pkRide)
{
    Wm3::String kText;
    EXPECT_TRUE(EncodeRaceData(kText, pkRide));
    return kText;
}

// Works on its own copy, so one good block can serve several cases. A size beyond the block would
// lengthen it with zeros.
std::vector<unsigned char> Cut(std::vector<unsigned char> kBlock, size_t uiSize)
{
    kBlock.resize(uiSize);
    return kBlock;
}

// A stream of the ride record (id 1) and the records that follow it.
std::vector<unsigned char> StreamOf(std::uint32_t uiObjects, const StreamBytes& rkRecords)
{
    // uiObjects is written to the header as given and is not compared with the number of records,
    // so the caller has to keep the two in step.
    return StreamBytes::Header(uiObjects, {1}).Append(rkRecords).Get();
}

// Records are numbered from 1 in the order given. A link of 2 in the first record therefore points
// to the second one.
StreamBytes Records(const std::vector<std::pair<std::string, StreamBytes>>& rkRecords)
{
    StreamBytes kBytes;
    for (const auto& rkRecord : rkRecords)
        kBytes.Record(rkRecord.first, rkRecord.second);
    return kBytes;
}

}  // namespace

TEST_F(RaceDataTextTest, EncodeThenDecodeGivesAnEqualRide)
{
    Wm3::Pointer<RaceData> spkWithout = MakeRide();
    spkWithout->m_spkPlayer = nullptr;
    spkWithout->m_spkKeyEvents = nullptr;
    spkWithout->m_kCheckpointTimes.RemoveAll();
    for (const Wm3::Pointer<RaceData>& spkRide : {MakeRide(), spkWithout})
    {
        const Wm3::String kText = Encode(spkRide);
        // Starts with old text to show that a successful decode clears the reason.
        Wm3::String kReason("stale");
        const Wm3::Pointer<RaceData> spkDecoded = DecodeRaceData(kText, kReason);
        ASSERT_NE(spkDecoded, nullptr);
        EXPECT_TRUE(kReason == "");
        ExpectSameRide(*spkRide, *spkDecoded);
        // Encoding the decoded ride must give the very same text, which also covers fields that
        // ExpectSameRide might not compare.
        EXPECT_TRUE(Encode(spkDecoded) == kText);
    }
}

TEST_F(RaceDataTextTest, TextBytesStartWithTheStreamLengthVersionFiveAndBzh9)
{
    const Wm3::Pointer<RaceData> spkRide = MakeRide();
    const std::vector<unsigned char> kBlock = ToBlock(Encode(spkRide));
    const unsigned int uiLength = static_cast<unsigned int>(SaveStream(spkRide).size());
    // Four bytes of length, four of version and the four signature characters make the 12 bytes
    // compared below. The size check comes first because the comparison reads that far into the
    // block.
    const std::vector<unsigned char> kStart = StreamBytes().U32(uiLength).U32(5).Raw("BZh9").Get();
    ASSERT_GT(kBlock.size(), kStart.size());
    EXPECT_EQ(std::vector<unsigned char>(kBlock.begin(), kBlock.begin() + 12), kStart);
}

TEST_F(RaceDataTextTest, EncodeRefusesWhatItCouldNotDecodeAgainAndLeavesTheTextAlone)
{
    Wm3::Pointer<RaceData> spkHuge = new RaceData(nullptr, 1, RaceData::Training, 0, false);
    // One snapshot as long as the limit: the stream is longer.
    Wm3::TArray<unsigned char> kSnapshot;
    kSnapshot.SetMaxQuantity(static_cast<int>(RACE_DATA_STREAM_LIMIT), false);
    // Setting the last element brings the array to its full length without adding 16777216 bytes
    // one by one.
    kSnapshot.SetElement(static_cast<int>(RACE_DATA_STREAM_LIMIT) - 1, 0);
    spkHuge->m_spkKeyEvents->PushState(499, kSnapshot);
    // Lives on the stack with no counted pointer holding it. A counted pointer taken and dropped
    // during encoding would bring its count back to zero and try to delete it.
    RaceData kUnheld(nullptr, 1, RaceData::Training, 0, false);

    for (RaceData* pkRide : {static_cast<RaceData*>(spkHuge), &kUnheld, static_cast<RaceData*>(nullptr)})
    {
        LogCapture kLog;
        // The output starts with known text, so a partly written result would show.
        Wm3::String kText("unchanged");
        EXPECT_FALSE(EncodeRaceData(kText, pkRide));
        EXPECT_TRUE(kText == "unchanged");
        EXPECT_TRUE(kLog.Contains("Ride text"));
    }
}

TEST_F(RaceDataTextTest, BadTextsGiveNoRideAndOneLineNamingWhy)
{
    const Wm3::Pointer<RaceData> spkRide = MakeRide();
    const std::vector<unsigned char> kStream = SaveStream(spkRide);
    const std::vector<unsigned char> kGood = ToBlock(Encode(spkRide));
    const unsigned int uiLength = static_cast<unsigned int>(kStream.size());

    // A fixed seed gives the same noise in every run, so a failing case can be repeated.
    std::mt19937 kRandom(20240518);
    std::vector<unsigned char> kNoise(600);
    for (unsigned char& rucByte : kNoise)
        rucByte = static_cast<unsigned char>(kRandom());
    std::vector<unsigned char> kNoisyBzip = StreamBytes().U32(600).U32(5).Raw("BZh9").Get();
    kNoisyBzip.insert(kNoisyBzip.end(), kNoise.begin(), kNoise.end());
    std::vector<unsigned char> kNoBzip = kGood;
    // Bytes 8 to 11 hold "BZh9", so this changes the h and leaves the length and version as they
    // were.
    kNoBzip[10] = 'X';
    // Zeros compress to almost nothing: a small text that would expand past
    // the limit.
    const std::vector<unsigned char> kZeros(RACE_DATA_STREAM_LIMIT + 4096, 0);

    const StreamBytes kPlayer = PlayerDataBody("rider");
    const StreamBytes kEvents = EmptyKeyEventsBody();
    struct Case
    {
        const char* name;
        Wm3::String text;
        // The beginning of the expected reason; numbers that follow it need not be spelled out.
        std::string reason;
    };
    // Each case spoils one layer and leaves those before it intact. Cutting four characters
    // removes a whole base64 group, so that text still decodes and fails in bzip2. The text of
    // only A decodes to zeros and so also announces 0 bytes, yet its reason is the version: the
    // version is checked before the announced length. In the hand-made streams RaceDataBody takes
    // the player link, the key events link, the checkpoint times and the count to write, which may
    // differ from the number of times.
    const std::vector<Case> kCases = {
        {"longer than the longest ride text", Wm3::String(std::string(RACE_DATA_TEXT_LIMIT + 1, 'A').c_str()),
         "its 22594129 characters are more than the 22594128 a ride text may have"},
        // The longest text passes the length check: its zeros give version 0.
        {"as long as the longest ride text", Wm3::String(std::string(RACE_DATA_TEXT_LIMIT, 'A').c_str()),
         "format version 0,"},
        {"empty text", "", "its 0 bytes are too few"},
        {"bad base64", "QUJD!EFG", "it is not base64"},
        {"padding inside", "QQ==QUJD", "it is not base64"},
        {"cut to 11 bytes", ToText(Cut(kGood, 11)), "its 11 bytes are too few"},
        {"cut to 12 bytes", ToText(Cut(kGood, 12)), "its bzip2 stream ends early"},
        {"cut inside the bzip2 stream", ToText(Cut(kGood, kGood.size() / 2)), "its bzip2"},
        {"cut by one byte", ToText(Cut(kGood, kGood.size() - 1)), "its bzip2"},
        {"text cut by four characters", Wm3::String(Encode(spkRide).GetLength() - 4, Encode(spkRide)), "its bzip2"},
        {"version 4", ToText(WrapBlock(kStream, uiLength, 4)), "format version 4,"},
        {"version 6", ToText(WrapBlock(kStream, uiLength, 6)), "format version 6,"},
        {"no bzip2 signature", ToText(kNoBzip), "no bzip2 stream follows"},
        {"random bytes", ToText(kNoise), ""},
        {"random bzip2 data", ToText(kNoisyBzip), "its bzip2"},
        {"announces 0 bytes", ToText(WrapBlock(kStream, 0)), "it announces a ride stream of 0 bytes"},
        {"announces more than the limit", ToText(WrapBlock(kStream, RACE_DATA_STREAM_LIMIT + 1)),
         "it announces a ride stream of 16777217 bytes"},
        {"decompresses to more than announced", ToText(WrapBlock(kStream, uiLength - 1)),
         "its bzip2 stream does not end within the"},
        {"decompresses to fewer than announced", ToText(WrapBlock(kStream, uiLength + 1)),
         "it decompresses to " + std::to_string(uiLength) + " bytes but announces " + std::to_string(uiLength + 1)},
        {"a bomb announcing its size", ToText(WrapBlock(kZeros, static_cast<unsigned int>(kZeros.size()))),
         "it announces a ride stream of 16781312 bytes"},
        {"a bomb announcing the limit", ToText(WrapBlock(kZeros, RACE_DATA_STREAM_LIMIT)),
         "its bzip2 stream does not end within the"},
        {"a stream of another layout", WrapText(std::vector<unsigned char>(kNoise.begin(), kNoise.begin() + 64)),
         "its ride stream does not load"},
        {"a player link to the key events",
         WrapText(StreamOf(2, Records({{"Wm3.RaceData", RaceDataBody(2, 0, {}, 0)}, {"Wm3.KeyEventStream", kEvents}}))),
         "its ride stream does not load"},
        {"a key-events link to the player",
         WrapText(StreamOf(2, Records({{"Wm3.RaceData", RaceDataBody(0, 2, {}, 0)}, {"Wm3.PlayerData", kPlayer}}))),
         "its ride stream does not load"},
        {"a link to the record itself", WrapText(StreamOf(1, Records({{"Wm3.RaceData", RaceDataBody(1, 0, {}, 0)}}))),
         "its ride stream does not load"},
        {"a checkpoint count beyond the data",
         WrapText(StreamOf(1, Records({{"Wm3.RaceData", RaceDataBody(0, 0, {1, 2}, 1000)}}))),
         "its ride stream does not load"},
        {"a player first", WrapText(StreamBytes::Header(1, {1}).Record("Wm3.PlayerData", kPlayer).Get()),
         "its stream starts with a Wm3.PlayerData"},
        {"its stream has no top-level object",
         WrapText(StreamBytes::Header(1, {}).Record("Wm3.RaceData", RaceDataBody(0, 0, {}, 0)).Get()),
         "its stream has no top-level object"},
        {"an object of another class",
         WrapText(StreamOf(
             2, Records({{"Wm3.RaceData", RaceDataBody(0, 0, {}, 0)}, {"Wm3.Object", StreamBytes().Text("")}}))),
         "record 2 of its stream is not of a ride class"},
        {"a player nothing links to",
         WrapText(StreamOf(2, Records({{"Wm3.RaceData", RaceDataBody(0, 0, {}, 0)}, {"Wm3.PlayerData", kPlayer}}))),
         "its stream holds 2 objects where the ride record links to 0"},
    };
    for (const Case& rkCase : kCases)
    {
        // A new capture for each case, so that the line count below covers this decode alone.
        LogCapture kLog;
        Wm3::String kReason;
        EXPECT_EQ(DecodeRaceData(rkCase.text, kReason), nullptr) << rkCase.name;
        EXPECT_TRUE(kLog.Contains("Ride text refused: " + rkCase.reason)) << rkCase.name;
        EXPECT_TRUE(kLog.Contains("Ride text refused: " + std::string(static_cast<const char*>(kReason))))
            << rkCase.name;
        // rfind from position 0 matches only at the start, so the reason must begin with the
        // expected words. The log check above would also accept longer text after them.
        EXPECT_EQ(std::string(static_cast<const char*>(kReason)).rfind(rkCase.reason, 0), 0u) << rkCase.name;
        // One line of the ride decoder; a refused stream adds the loader's own.
        const bool bStreamRefused = rkCase.reason == "its ride stream does not load";
        EXPECT_EQ(kLog.GetLineQuantity(), bStreamRefused ? 2u : 1u) << rkCase.name;
    }
}

TEST_F(RaceDataTextTest, DamagedDataCostsWhatItDecompressesNotWhatItAnnounces)
{
    const std::vector<unsigned char> kStream = SaveStream(MakeRide());
    // Announces 16777216 bytes for a stream that is much shorter, so an output buffer taken at the
    // announced size would show in the measurement.
    std::vector<unsigned char> kDamaged = WrapBlock(kStream, RACE_DATA_STREAM_LIMIT);
    // Leaves the 8 bytes of length and version and the first 32 bytes of the bzip2 stream.
    kDamaged.resize(40);
    struct Case
    {
        const char* name;
        std::vector<unsigned char> block;
        std::string reason;
    };
    const Case akCases[] = {
        {"a bzip2 header and nothing", StreamBytes().U32(RACE_DATA_STREAM_LIMIT).U32(5).Raw("BZh9").Get(),
         "its bzip2 stream ends early"},
        {"a bzip2 stream cut off", kDamaged, "its bzip2 stream ends early"},
        {"a whole ride announcing the limit", WrapBlock(kStream, RACE_DATA_STREAM_LIMIT), "it decompresses to"},
    };
    for (const Case& rkCase : akCases)
    {
        // The text is made before the watching starts, so its own allocations do not count.
        const Wm3::String kText = ToText(rkCase.block);
        LogCapture kLog;
        // Made anew in each round and gone at its end, which keeps to one living object at a time.
        const LargestAllocation kLargest;
        EXPECT_EQ(DecodeRaceData(kText), nullptr) << rkCase.name;
        // 256 KiB is one sixty-fourth of the announced size. The bound covers memory from operator
        // new; direct malloc calls are not seen.
        EXPECT_LE(kLargest.Get(), 256u * 1024u) << rkCase.name;
        EXPECT_TRUE(kLog.Contains("Ride text refused: " + rkCase.reason)) << rkCase.name;
    }
}
