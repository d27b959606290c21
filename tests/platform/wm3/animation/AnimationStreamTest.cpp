/*
 * Builds a small scene of bones, mixers and animations, sends it through a stream or a deep copy,
 * and checks that the result has the same structure and key data but is made of new objects. One
 * animation is shared by two mixers, which shows whether links are restored as links and not as
 * duplicates. The refusal test works on the saved bytes: it locates records by class name,
 * computes field offsets from the known names and sizes, damages one spot per case and expects the
 * load to fail.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/wm3/animation/Animation.h"
#include "platform/wm3/animation/Bone.h"
#include "platform/wm3/animation/Mixer.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/TriMesh.h"
#include "tests/platform/wm3/animation/StreamRecords.h"

using Wm3::Animation;
using Wm3::Bone;
using Wm3::DynamicCast;
using Wm3::Mixer;
using Wm3::Node;
using Wm3::Pointer;
using Wm3::Quaternion;
using Wm3::Vector3;

namespace {

// Hands the object back so that it can be created, named and attached within one expression.
template <class T>
T* Named(T* pkObject, const char* acName)
{
    pkObject->SetName(acName);
    return pkObject;
}

// root
//   "hips" bone with mixer "rider": 0 "walk", 1 "idle"
//     "spine" bone (no mixer)
//   "frame" bone with mixer "bike": 0 "walk" (the same animation)
//   "mesh" triangle mesh
struct Skeleton
{
    Skeleton()
    {
        RegisterTestFactories();
        Root = Named(new Node, "root");
        Walk = Named(new Animation(1.5f), "walk");
        // "hips" has to stay the first track, with two keys: the refusal test computes its offsets
        // from the first track and damages the second key as well.
        Walk->AddTrack("hips", {Animation::Key{0.0f, Quaternion<float>(1, 0, 0, 0), Vector3<float>(0, 1, 0)},
                                Animation::Key{1.5f, Quaternion<float>(0.5f, 0.5f, -0.5f, 0.5f),
                                               Vector3<float>(0.25f, 1.125f, -3)}});
        Walk->AddTrack("spine", {Animation::Key{0.75f, Quaternion<float>(0, 0, 1, 0), Vector3<float>()}});
        Animation* pkIdle = Named(new Animation(4.0f), "idle");
        pkIdle->AddTrack("hips", {Animation::Key{2.0f, Quaternion<float>(1, 0, 0, 0), Vector3<float>(0, 0.5f, 0)}});

        Bone* pkHips = Named(new Bone, "hips");
        Mixer* pkRider = Named(new Mixer, "rider");
        // The order of registration gives the indices, 0 for "walk" and 1 for "idle", that
        // ExpectSkeleton looks up. The name "rider" also matters, as its five letters enter an
        // offset in the refusal test.
        pkRider->RegisterAnimation(Walk);
        pkRider->RegisterAnimation(pkIdle);
        pkHips->SetMixer(pkRider);
        pkHips->AttachChild(Named(new Bone, "spine"));
        Bone* pkFrame = Named(new Bone, "frame");
        Mixer* pkBike = Named(new Mixer, "bike");
        pkBike->RegisterAnimation(Walk);
        pkFrame->SetMixer(pkBike);
        Root->AttachChild(pkHips);
        Root->AttachChild(pkFrame);
        Root->AttachChild(Named(new Wm3::TriMesh({Vector3<float>(0, 0, 0), Vector3<float>(1, 0, 0),
                                                  Vector3<float>(0, 1, 0)},
                                                 {0, 1, 2}),
                                "mesh"));
    }

    Pointer<Node> Root;
    // Held apart from the tree so that a check can compare a loaded animation with the original.
    Pointer<Animation> Walk;
};

// The skeleton of a loaded or copied root, checked against the fixture.
void ExpectSkeleton(Wm3::Object* pkRoot, const Skeleton& rkOriginal)
{
    // A failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(pkRoot, nullptr);
    Bone* pkHips = DynamicCast<Bone>(pkRoot->GetObjectByName("hips"));
    Bone* pkSpine = DynamicCast<Bone>(pkRoot->GetObjectByName("spine"));
    Bone* pkFrame = DynamicCast<Bone>(pkRoot->GetObjectByName("frame"));
    ASSERT_TRUE(pkHips && pkSpine && pkFrame);
    EXPECT_EQ(pkSpine->GetParent(), pkHips);
    EXPECT_EQ(pkSpine->GetMixer(), nullptr);
    ASSERT_TRUE(pkHips->GetMixer() && pkFrame->GetMixer());
    const Mixer& rkRider = *pkHips->GetMixer();
    ASSERT_EQ(rkRider.GetAnimationQuantity(), 2);
    EXPECT_EQ(rkRider.GetAnimation(1)->GetName(), "idle");
    // An index past the last animation gives null.
    EXPECT_EQ(rkRider.GetAnimation(2), nullptr);
    // One animation registered with both mixers stays one object.
    Animation* pkWalk = rkRider.GetAnimation(0);
    EXPECT_EQ(pkFrame->GetMixer()->GetAnimation(0), pkWalk);
    // Proves that the checks below look at a new object and not at the original reached through a
    // shared pointer.
    EXPECT_NE(pkWalk, rkOriginal.Walk);
    EXPECT_EQ(pkWalk->GetDuration(), 1.5f);
    ASSERT_EQ(pkWalk->GetTrackQuantity(), 2);
    for (int t = 0; t < 2; ++t)
    {
        const Animation::Track* pkTrack = pkWalk->GetTrack(t);
        const Animation::Track* pkExpected = rkOriginal.Walk->GetTrack(t);
        EXPECT_EQ(pkTrack->Bone, pkExpected->Bone);
        ASSERT_EQ(pkTrack->Keys.size(), pkExpected->Keys.size());
        // Compares bits and not values, so even a 0 that came back as -0 would fail.
        EXPECT_EQ(std::memcmp(pkTrack->Keys.data(), pkExpected->Keys.data(),
                              sizeof(Animation::Key) * pkTrack->Keys.size()),
                  0);
    }
}

TEST(AnimationStream, BonesMixersAndAnimationsComeBackFromAStream)
{
    Skeleton kSkeleton;
    const std::vector<unsigned char> kBytes = SaveObjects({kSkeleton.Root});
    Wm3::Stream kStream;
    ASSERT_TRUE(LoadObjects(kBytes, kStream)) << kStream.GetLastError();
    ExpectSkeleton(kStream.GetObjectAt(0), kSkeleton);
    // Every class reports the bytes it writes.
    int iDiskUsed = 0;
    for (int i = 0; i < kStream.GetOrderedQuantity(); ++i)
    {
        Wm3::Object* pkObject = kStream.GetOrderedObject(i);
        // Each record takes 8 bytes and its class name on top of the size the object reports for
        // itself.
        iDiskUsed += 8 + static_cast<int>(std::strlen(pkObject->GetType().GetName())) + pkObject->GetDiskUsed();
    }
    // With the 20 bytes outside the records the sum must match the stream exactly, so a class that
    // reports too few or too many bytes shows up here.
    EXPECT_EQ(static_cast<size_t>(16 + 4 + iDiskUsed), kBytes.size());
}

TEST(AnimationStream, ADeepCopyKeepsEveryMixersAnimationsUnderTheirIndices)
{
    Skeleton kSkeleton;
    const Pointer<Wm3::Object> spkCopy = kSkeleton.Root->Copy();
    ExpectSkeleton(spkCopy, kSkeleton);
}

TEST(AnimationStream, LoadingRefusesBrokenSkeletonsAndAnimations)
{
    Skeleton kSkeleton;
    const std::vector<unsigned char> kBytes = SaveObjects({kSkeleton.Root});
    RecordBody kRoot{}, kHips{}, kRider{}, kWalk{};
    ASSERT_TRUE(FindRecord(kBytes, "Wm3.Node", kRoot));
    ASSERT_TRUE(FindRecord(kBytes, "Wm3.Bone", kHips));
    ASSERT_TRUE(FindRecord(kBytes, "Wm3.Mixer", kRider));
    ASSERT_TRUE(FindRecord(kBytes, "Wm3.Animation", kWalk));
    // The walk's body: name, duration, track count, then the first track's
    // bone name "hips", key count and keys (time first).
    const size_t uiDuration = kWalk.At + 4 + 4;
    // Skips 20 bytes: duration, track count, the length of the bone name, its 4 letters and the
    // key count. A key is 32 bytes, a time, four rotation and three translation floats, so the
    // second key's time lies at uiFirstKey + 32.
    const size_t uiFirstKey = uiDuration + 4 + 4 + 4 + 4 + 4;
    // The mixer's body: name, count, the links.
    const size_t uiFirstAnimation = kRider.At + 4 + 5 + 4;
    // The bone's mixer is the last field of its body.
    const size_t uiHipsMixer = kHips.At + kHips.Length - 4;
    // A link to an object that exists but is a plain node, so a loader that only checks whether
    // the ID is known would accept it.
    const std::uint32_t uiRootID = 1;
    struct Case
    {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> corrupt;
    };
    // The times are chosen so that one rule breaks at a time: 1.75 is past the duration of 1.5,
    // while 1.0 followed by 0.5 lies within it and is wrong only in its order. A link of 0 is
    // null.
    const std::vector<Case> cases{
        {"a negative duration", [&](auto& b) { SetFloat(b, uiDuration, -1.0f); }},
        {"a key time after the duration", [&](auto& b) { SetFloat(b, uiFirstKey + 32, 1.75f); }},
        {"key times going back", [&](auto& b) { SetFloat(b, uiFirstKey, 1.0f); SetFloat(b, uiFirstKey + 32, 0.5f); }},
        {"a NaN rotation", [&](auto& b) { SetU32(b, uiFirstKey + 4, 0x7FC00000u); }},
        {"a null animation in a mixer", [&](auto& b) { SetU32(b, uiFirstAnimation, 0); }},
        {"a mixer listing a node", [&](auto& b) { SetU32(b, uiFirstAnimation, uiRootID); }},
        {"a bone whose mixer is a node", [&](auto& b) { SetU32(b, uiHipsMixer, uiRootID); }},
        {"a track count the record cannot hold", [&](auto& b) { SetU32(b, uiDuration + 4, 1000000); }},
    };
    for (const Case& rkCase : cases)
    {
        SCOPED_TRACE(rkCase.name);
        // A fresh copy for each case, so that the damage of one cannot cause the refusal of the
        // next.
        std::vector<unsigned char> kCorrupt = kBytes;
        rkCase.corrupt(kCorrupt);
        Wm3::Stream kStream;
        EXPECT_FALSE(LoadObjects(kCorrupt, kStream));
        // A refused load must leave no objects behind in the stream.
        EXPECT_EQ(kStream.GetObjectCount(), 0);
    }
    // The untouched bytes load.
    Wm3::Stream kStream;
    // Without this check the refusals above could come from a load that fails on everything.
    EXPECT_TRUE(LoadObjects(kBytes, kStream)) << kStream.GetLastError();
}

}  // namespace
