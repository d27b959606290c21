/*
 * Checks the rules by which an Animation accepts tracks. Keys must be finite, lie between 0 and
 * the duration and not go back in time, and a bone can have only one track. A refused track leaves
 * the animation as it was, and a duration that cannot be used counts as 0, which still admits a
 * key at time 0.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/wm3/animation/Animation.h"

using Wm3::Animation;
using Wm3::Quaternion;
using Wm3::Vector3;

namespace {

Animation::Key MakeKey(float fTime, float fY = 0.0f)
{
    return Animation::Key{fTime, Quaternion<float>(1, 0, 0, 0), Vector3<float>(0, fY, 0)};
}

TEST(Animation, AddTrackKeepsOrderedFiniteKeysWithinTheDurationOnly)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        const char* bone;
        std::vector<Animation::Key> keys;
        bool accepted;
    };
    // The cases share one animation, so their order matters: "leg" must be accepted first for the
    // last case to be a duplicate. The refused ones in between use "head", which must therefore
    // have no track at the end.
    const std::vector<Case> cases{
        {"keys from 0 to the duration", "leg", {MakeKey(0.0f), MakeKey(0.5f), MakeKey(2.0f)}, true},
        {"two keys at one time", "arm", {MakeKey(1.0f), MakeKey(1.0f)}, true},
        {"no keys", "head", {}, false},
        {"a time after the duration", "head", {MakeKey(0.0f), MakeKey(2.5f)}, false},
        {"a negative time", "head", {MakeKey(-0.1f)}, false},
        {"times going back", "head", {MakeKey(1.0f), MakeKey(0.5f)}, false},
        {"a NaN translation", "head", {MakeKey(0.0f, fNaN)}, false},
        {"a bone with a track already", "leg", {MakeKey(0.0f)}, false},
    };
    Animation kAnimation(2.0f);
    int iExpected = 0;
    for (const Case& rkCase : cases)
    {
        SCOPED_TRACE(rkCase.name);
        EXPECT_EQ(kAnimation.AddTrack(rkCase.bone, rkCase.keys), rkCase.accepted);
        iExpected += rkCase.accepted ? 1 : 0;
        EXPECT_EQ(kAnimation.GetTrackQuantity(), iExpected);
    }
    ASSERT_NE(kAnimation.FindTrack("leg"), nullptr);
    // Still the three keys of the first case; the refused second track, with one key, has not
    // replaced them.
    EXPECT_EQ(kAnimation.FindTrack("leg")->Keys.size(), 3u);
    EXPECT_EQ(kAnimation.FindTrack("head"), nullptr);
    // Two tracks were accepted, so index 2 is one past the end.
    EXPECT_EQ(kAnimation.GetTrack(2), nullptr);
}

TEST(Animation, AnUnusableDurationBecomesZero)
{
    for (float fDuration : {-1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    {
        Animation kAnimation(fDuration);
        EXPECT_EQ(kAnimation.GetDuration(), 0.0f);
        EXPECT_TRUE(kAnimation.AddTrack("bone", {MakeKey(0.0f)}));
        // With a duration of 0, a key at 0.1 is already too late.
        EXPECT_FALSE(kAnimation.AddTrack("other", {MakeKey(0.1f)}));
    }
}

}  // namespace
