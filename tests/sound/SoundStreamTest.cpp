/*
 * Saves sound objects through a Wm3::Stream into memory and loads them back, then checks the bytes
 * and the loaded objects. RoundTrip serves the tests with one top-level object; the group tests
 * drive the streams themselves, because they keep the loading stream alive, edit the bytes in
 * between or expect the load to fail. The checks cover record sizes, values that change on
 * loading, links between groups and channels, and copies of a scene. The factories are registered
 * in SetUp, ahead of any load.
 */
#include "platform/wm3/object/Stream.h"
#include "platform/wm3/scene/Node.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"
#include "sound/AudioHub/Channel2d.h"
#include "sound/AudioHub/Channel3d.h"
#include "sound/AudioHub/Group.h"
#include "sound/AudioHub/Listener.h"
#include "sound/AudioHub/RegisterSoundFactories.h"
#include "sound/AudioHub/Sample.h"
#include "sound/AudioHub/SoundEmitter.h"
#include "sound/AudioHub/SoundNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using Wm3::Pointer;

class SoundStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test, so registering has to bear repetition; the doubled sound
        // call exercises that even when a single test runs alone.
        Wm3::RegisterSceneFactories();
        Sound::RegisterSoundFactories();
        Sound::RegisterSoundFactories();
    }

    // Saves the object and loads it back; the first loaded top-level object.
    static Pointer<Wm3::Object> RoundTrip(Wm3::Object* pkObject, std::vector<unsigned char>* pkBytes = nullptr)
    {
        Wm3::Stream kSave;
        kSave.Insert(pkObject);
        Wm3::TArray<unsigned char> kBytes;
        // EXPECT is needed here: gtest's ASSERT macros return without a value, which does not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(kSave.Save(kBytes)) << kSave.GetLastError();
        if (pkBytes)
            pkBytes->assign(kBytes.GetArray(), kBytes.GetArray() + kBytes.GetQuantity());
        Wm3::Stream kLoad;
        EXPECT_TRUE(kLoad.Load(kBytes.GetArray(), kBytes.GetQuantity())) << kLoad.GetLastError();
        // kLoad ends with this function, so the returned smart pointer is what keeps the first
        // object alive, together with whatever that object itself holds.
        return kLoad.GetObjectAt(0);
    }

    // The body length of the first record of a stream with one top-level
    // object.
    static unsigned int FirstBodyLength(const std::vector<unsigned char>& rkBytes)
    {
        // The length of the class name is at offset 20, the name starts at 24, and the body length
        // follows the name. For "Sound.Group", 11 characters, the body length is at 35 and the
        // body begins at 39. memcpy copes with the odd alignment this gives.
        unsigned int uiNameLength = 0;
        std::memcpy(&uiNameLength, rkBytes.data() + 20, 4);
        unsigned int uiBody = 0;
        std::memcpy(&uiBody, rkBytes.data() + 24 + uiNameLength, 4);
        return uiBody;
    }
};

TEST_F(SoundStreamTest, EveryClassWritesWhatItsDiskUsedSays)
{
    Pointer<Sound::Sample> spkSample = new Sound::Sample;
    spkSample->SetPath("sounds/a.wav");
    Pointer<Sound::Group> spkGroup = new Sound::Group;
    Pointer<Sound::Channel3d> spkChannel = new Sound::Channel3d(false);
    Pointer<Sound::SoundNode> spkNode = new Sound::SoundNode(spkChannel);
    std::vector<Pointer<Wm3::Object>> kObjects{new Sound::Source,      spkSample,          new Sound::Channel(false),
                                               new Sound::Channel2d,   spkChannel,         spkGroup,
                                               new Sound::Listener,    new Sound::SoundEmitter, spkNode};
    // A group lists channels others hold.
    Pointer<Sound::Channel2d> spkMember = new Sound::Channel2d;
    // This one entry accounts for the last 4 in the group's expected size below. spkMember has to
    // stay in scope, since a group does not keep its channels alive.
    spkGroup->AddChannel(spkMember);
    for (const Pointer<Wm3::Object>& rspkObject : kObjects)
    {
        std::vector<unsigned char> kBytes;
        Pointer<Wm3::Object> spkCopy = RoundTrip(rspkObject, &kBytes);
        ASSERT_TRUE(spkCopy) << rspkObject->GetType().GetName();
        EXPECT_TRUE(spkCopy->IsExactly(rspkObject->GetType()));
        // Compares the length actually written with what the original object reports, so a class
        // whose saved fields and GetDiskUsed drift apart fails here under its own type name.
        EXPECT_EQ(FirstBodyLength(kBytes), static_cast<unsigned int>(rspkObject->GetDiskUsed()))
            << rspkObject->GetType().GetName();
    }
    // The records of the sound classes themselves (after an empty name).
    EXPECT_EQ(Sound::Source().GetDiskUsed(), 4 + 34);
    // The 12 is the length of the path "sounds/a.wav", which makes 54 bytes with the fixed part
    // and the name's length field.
    EXPECT_EQ(spkSample->GetDiskUsed(), 4 + 38 + 12);
    EXPECT_EQ(Sound::Channel(false).GetDiskUsed(), 4 + 18);
    EXPECT_EQ(Sound::Channel2d().GetDiskUsed(), 4 + 51);
    EXPECT_EQ(Sound::Channel3d().GetDiskUsed(), 4 + 99);
    EXPECT_EQ(spkGroup->GetDiskUsed(), 4 + 8 + 4);
    EXPECT_EQ(Sound::Listener().GetDiskUsed(), 4 + 74);
    EXPECT_EQ(Sound::SoundEmitter().GetDiskUsed(), 4 + 1 + 14);
}

TEST_F(SoundStreamTest, LoadingCorrectsSourcesAndThreeDChannels)
{
    struct Case
    {
        int Stored;
        int Loaded;
    };
    // Only zero is corrected among these cases: a stored 0 loads as 16, while -3 and 5 come back
    // unchanged.
    for (const Case& rkCase : {Case{0, 16}, Case{-3, -3}, Case{5, 5}})
    {
        Pointer<Sound::Source> spkSource = new Sound::Source;
        spkSource->SetMaxPlaybacks(rkCase.Stored);
        // The flag goes in as true and must come out false in each of the three cases, whatever
        // maximum was stored.
        spkSource->SetMuteMax(true);
        spkSource->Set3dParams(2.0f, 20.0f, 1.0f, 2.0f, 0.5f);
        Pointer<Wm3::Object> spkLoaded = RoundTrip(spkSource);
        // The inner cast gets the raw pointer out of the smart one, and the outer cast goes down
        // to Source unchecked, relying on the type that was saved. spkLoaded must outlive
        // pkLoaded, which owns nothing.
        auto* pkLoaded = static_cast<Sound::Source*>(static_cast<Wm3::Object*>(spkLoaded));
        EXPECT_EQ(pkLoaded->GetMaxPlaybacks(), rkCase.Loaded);
        EXPECT_FALSE(pkLoaded->GetMuteMax());
        float fMin, fMax, fInside, fOutside, fVolume;
        pkLoaded->Get3dParams(fMin, fMax, fInside, fOutside, fVolume);
        // The inside value went in as 1.0 and comes back as two pi in float precision, while the
        // outside value and the minimum distance keep their 2.0.
        EXPECT_EQ(fInside, 6.2831855f);
        EXPECT_EQ(fOutside, 2.0f);
        EXPECT_EQ(fMin, 2.0f);
    }

    Pointer<Sound::Channel3d> spkChannel = new Sound::Channel3d;
    spkChannel->SetParams(1.0f, 50.0f, 0.5f, 2.0f, 0.25f, true);
    Pointer<Wm3::Object> spkLoaded = RoundTrip(spkChannel);
    auto* pkLoaded = static_cast<Sound::Channel3d*>(static_cast<Wm3::Object*>(spkLoaded));
    EXPECT_EQ(pkLoaded->GetMaxDistance(), 50.0f);
    // Inside becomes outside: saved again it writes 2.0 twice.
    Pointer<Wm3::Object> spkAgain = RoundTrip(pkLoaded);
    EXPECT_EQ(static_cast<Sound::Channel3d*>(static_cast<Wm3::Object*>(spkAgain))->GetMaxDistance(), 50.0f);
}

TEST_F(SoundStreamTest, ChannelsWithoutSettingsTakeTheSourcesAndKeepIt)
{
    Pointer<Sound::Sample> spkSample = new Sound::Sample;
    spkSample->SetVolume(0.4f);
    spkSample->Set3dParams(3.0f, 30.0f, 1.0f, 1.5f, 0.2f);
    // The channel gets a source but no settings of its own, so after loading it must report the
    // sample's values: volume 0.4 and distances 3 and 30. From then on it counts as having its own
    // settings.
    Pointer<Sound::Channel3d> spkChannel = new Sound::Channel3d;
    spkChannel->SetSource(spkSample);
    Pointer<Wm3::Object> spkLoaded = RoundTrip(spkChannel);
    auto* pkLoaded = static_cast<Sound::Channel3d*>(static_cast<Wm3::Object*>(spkLoaded));
    // Only the channel was inserted into the stream, so a source found here shows that saving
    // followed the link and loading restored it.
    ASSERT_TRUE(pkLoaded->GetSource());
    EXPECT_FLOAT_EQ(pkLoaded->GetVolume(), 0.4f);
    EXPECT_EQ(pkLoaded->GetMinDistance(), 3.0f);
    EXPECT_EQ(pkLoaded->GetMaxDistance(), 30.0f);
    EXPECT_TRUE(pkLoaded->HasOwnSettings());

    // A 3D channel without a source keeps its own values.
    Pointer<Sound::Channel3d> spkAlone = new Sound::Channel3d;
    Pointer<Wm3::Object> spkAloneLoaded = RoundTrip(spkAlone);
    EXPECT_EQ(static_cast<Sound::Channel3d*>(static_cast<Wm3::Object*>(spkAloneLoaded))->GetMaxDistance(), 100.0f);
}

TEST_F(SoundStreamTest, GroupsKeepTheirEntriesAndChannelsLeaveThem)
{
    Pointer<Sound::Group> spkGroup = new Sound::Group;
    Pointer<Sound::Channel> spkFirst = new Sound::Channel2d;
    Pointer<Sound::Channel> spkSecond = new Sound::Channel2d;
    spkGroup->AddChannel(spkFirst);
    spkGroup->AddChannel(spkSecond);
    spkGroup->RemoveChannel(spkFirst);
    // Removing empties the slot and does not close the gap: the quantity stays 2, slot 0 reads
    // null and spkSecond keeps index 1. The empty slot still takes its 4 bytes on disk, 20 in all.
    EXPECT_EQ(spkGroup->GetQuantity(), 2);
    EXPECT_EQ(spkGroup->GetChannel(0), nullptr);
    EXPECT_EQ(spkGroup->GetDiskUsed(), 4 + 8 + 8);
    {
        Wm3::Stream kSave;
        kSave.Insert(spkGroup);
        Wm3::TArray<unsigned char> kBytes;
        ASSERT_TRUE(kSave.Save(kBytes));
        Wm3::Stream kLoad;
        ASSERT_TRUE(kLoad.Load(kBytes.GetArray(), kBytes.GetQuantity()));
        // The smart pointer keeps the group alive past RemoveAll. The channel in slot 1 has no
        // such holder, because the group only lists it.
        Pointer<Sound::Group> spkLoaded = static_cast<Sound::Group*>(kLoad.GetObjectAt(0));
        EXPECT_EQ(spkLoaded->GetQuantity(), 2);
        EXPECT_EQ(spkLoaded->GetChannel(0), nullptr);
        ASSERT_NE(spkLoaded->GetChannel(1), nullptr);
        EXPECT_EQ(spkLoaded->GetChannel(1)->GetGroup(), spkLoaded);
        // The loaded channel goes with the stream, and leaves its group.
        kLoad.RemoveAll();
        EXPECT_EQ(spkLoaded->GetChannel(1), nullptr);
    }

    // A channel joining another group leaves the first; a destroyed one
    // leaves its group.
    Pointer<Sound::Group> spkOther = new Sound::Group;
    // Joining spkOther must also clear slot 1 of spkGroup, so that the channel's GetGroup and the
    // lists agree.
    spkOther->AddChannel(spkSecond);
    EXPECT_EQ(spkGroup->GetChannel(1), nullptr);
    EXPECT_EQ(spkSecond->GetGroup(), spkOther);
    // Drops the last reference and so destroys the channel; its slot must then read null and not
    // point to freed memory. The Stop call that follows has to get past that empty slot.
    spkSecond = nullptr;
    EXPECT_EQ(spkOther->GetChannel(0), nullptr);
    spkOther->Stop();

    // A stream in which a second group lists a channel of the first: when
    // the channel goes, neither list keeps it.
    Pointer<Sound::Group> spkFirstGroup = new Sound::Group;
    Pointer<Sound::Group> spkSecondGroup = new Sound::Group;
    Pointer<Sound::Channel2d> spkShared = new Sound::Channel2d;
    Pointer<Sound::Channel2d> spkOwn = new Sound::Channel2d;
    spkFirstGroup->AddChannel(spkShared);
    spkSecondGroup->AddChannel(spkOwn);
    Wm3::Stream kSave;
    // The order of insertion is the order of the top-level objects on loading: index 0 is the
    // first group, index 1 the second.
    kSave.Insert(spkFirstGroup);
    kSave.Insert(spkSecondGroup);
    Wm3::TArray<unsigned char> kBytes;
    ASSERT_TRUE(kSave.Save(kBytes));
    // Link ids in walk order: first group 1, shared channel 2, second group
    // 3, its channel 4. The second group's entry is the last link 4 of its
    // record: make it name the shared channel.
    std::vector<unsigned char> kEdited(kBytes.GetArray(), kBytes.GetArray() + kBytes.GetQuantity());
    const unsigned char aucFour[4] = {4, 0, 0, 0};
    // Takes the last match, since the same four bytes can also turn up earlier with another
    // meaning. Ids are stored low byte first, so changing the first byte alone turns 4 into 2.
    const auto kEntry = std::find_end(kEdited.begin(), kEdited.end(), aucFour, aucFour + 4);
    ASSERT_NE(kEntry, kEdited.end());
    *kEntry = 2;
    Wm3::Stream kLoad;
    ASSERT_TRUE(kLoad.Load(kEdited.data(), static_cast<int>(kEdited.size()))) << kLoad.GetLastError();
    Pointer<Sound::Group> spkLoadedFirst = static_cast<Sound::Group*>(kLoad.GetObjectAt(0));
    Pointer<Sound::Group> spkLoadedSecond = static_cast<Sound::Group*>(kLoad.GetObjectAt(1));
    ASSERT_NE(spkLoadedSecond->GetChannel(0), nullptr);
    // Both groups now list one channel, a state AddChannel does not produce, because joining a
    // second group leaves the first.
    EXPECT_EQ(spkLoadedSecond->GetChannel(0), spkLoadedFirst->GetChannel(0));
    // This destroys the shared channel. Its GetGroup can name just one of the two groups, so
    // clearing only that list would leave a dangling pointer in the other.
    kLoad.RemoveAll();
    EXPECT_EQ(spkLoadedFirst->GetChannel(0), nullptr);
    EXPECT_EQ(spkLoadedSecond->GetChannel(0), nullptr);
    spkLoadedSecond->Stop();
}

TEST_F(SoundStreamTest, BadGroupCountsAreRefused)
{
    Pointer<Sound::Group> spkGroup = new Sound::Group;
    Pointer<Sound::Channel2d> spkMember = new Sound::Channel2d;
    spkGroup->AddChannel(spkMember);
    Wm3::Stream kSave;
    kSave.Insert(spkGroup);
    Wm3::TArray<unsigned char> kBytes;
    ASSERT_TRUE(kSave.Save(kBytes));
    // The group's count sits after its name in the first record's body.
    std::vector<unsigned char> kBad(kBytes.GetArray(), kBytes.GetArray() + kBytes.GetQuantity());
    // 24 bytes come before the class name, then 11 for the name, 4 for the body length and 4 for
    // the empty object name, so the count is at offset 43.
    const size_t uiCount = 24 + std::strlen("Sound.Group") + 4 + 4;
    // At 4 bytes per entry this count would need 1 GiB, far more than the buffer holds, so Load
    // has to refuse it before reading the entries.
    const unsigned int uiHuge = 0x10000000u;
    std::memcpy(kBad.data() + uiCount, &uiHuge, 4);
    Wm3::Stream kLoad;
    EXPECT_FALSE(kLoad.Load(kBad.data(), static_cast<int>(kBad.size())));
}

TEST_F(SoundStreamTest, CopiesOfSceneSoundsGetTheirOwnChannels)
{
    Pointer<Wm3::Node> spkRoot = new Wm3::Node;
    Pointer<Sound::Sample> spkSample = new Sound::Sample;
    Pointer<Sound::Channel3d> spkChannel = new Sound::Channel3d;
    spkChannel->SetSource(spkSample);
    Pointer<Sound::SoundNode> spkNode = new Sound::SoundNode(spkChannel);
    spkNode->SetName("click_node");
    spkRoot->AttachChild(spkNode);
    Pointer<Wm3::Object> spkCopy = spkRoot->Copy();
    ASSERT_TRUE(spkCopy);
    auto* pkNode = static_cast<Sound::SoundNode*>(spkCopy->GetObjectByName("click_node"));
    ASSERT_TRUE(pkNode);
    ASSERT_TRUE(pkNode->GetChannel());
    // The copy goes two links deep: the new node has its own channel, and that channel has its own
    // sample.
    EXPECT_NE(pkNode->GetChannel(), spkChannel);
    EXPECT_NE(pkNode->GetChannel()->GetSource(), spkSample);
}

}  // namespace
