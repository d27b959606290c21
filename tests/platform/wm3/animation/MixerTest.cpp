#include <gtest/gtest.h>

#include <limits>

#include "platform/wm3/animation/Bone.h"
#include "platform/wm3/animation/Mixer.h"

namespace {

using Wm3::Quaternionf;
using Wm3::Vector3f;

const Quaternionf kRest(1.0f, 0.0f, 0.0f, 0.0f);

// Bone "arm" moves along x from 0 to fTo over two seconds; a second bone
// "hand" stays at y = fHand.
Wm3::Animation* Slide(float fTo, float fHand = 0.0f)
{
    Wm3::Animation* pkAnimation = new Wm3::Animation(2.0f);
    pkAnimation->AddTrack("arm", {{0.0f, kRest, Vector3f(0.0f, 0.0f, 0.0f)}, {2.0f, kRest, Vector3f(fTo, 0.0f, 0.0f)}});
    pkAnimation->AddTrack("hand", {{0.0f, kRest, Vector3f(0.0f, fHand, 0.0f)}});
    return pkAnimation;
}

struct Skeleton
{
    Skeleton() : m_spkRoot(new Wm3::Bone), m_spkArm(new Wm3::Bone), m_spkHand(new Wm3::Bone), m_spkMixer(new Wm3::Mixer)
    {
        m_spkArm->SetName("arm");
        m_spkHand->SetName("hand");
        m_spkArm->AttachChild(m_spkHand);
        m_spkRoot->AttachChild(m_spkArm);
        m_spkRoot->SetMixer(m_spkMixer);
    }

    float ArmX() const { return m_spkArm->Local.GetTranslate().X(); }

    Wm3::Pointer<Wm3::Bone> m_spkRoot;
    Wm3::Pointer<Wm3::Bone> m_spkArm;
    Wm3::Pointer<Wm3::Bone> m_spkHand;
    Wm3::Pointer<Wm3::Mixer> m_spkMixer;
};

}  // namespace

TEST(Mixer, PlayingAnimationsBlendByWeightFromTheirFirstUpdate)
{
    Skeleton kSkeleton;
    Wm3::Mixer& rkMixer = *kSkeleton.m_spkMixer;
    ASSERT_EQ(rkMixer.RegisterAnimation(Slide(4.0f, 1.0f)), 0);
    ASSERT_EQ(rkMixer.RegisterAnimation(Slide(8.0f, 3.0f)), 1);
    ASSERT_TRUE(rkMixer.StartAnimation(0, false, 3.0f, 0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(rkMixer.StartAnimation(1, false, 1.0f, 0.0f, 1.0f, 0.0f));

    // The clocks start at the first update with a time (10 s); an update
    // without one derives world data only and poses nothing.
    kSkeleton.m_spkRoot->UpdateGS();
    EXPECT_EQ(kSkeleton.ArmX(), 0.0f);
    kSkeleton.m_spkRoot->UpdateGS(10.0);
    EXPECT_EQ(kSkeleton.ArmX(), 0.0f);
    kSkeleton.m_spkRoot->UpdateGS(11.0);
    // Half way: 2 and 4, weighted 3 : 1.
    EXPECT_FLOAT_EQ(kSkeleton.ArmX(), (3.0f * 2.0f + 4.0f) / 4.0f);
    EXPECT_FLOAT_EQ(kSkeleton.m_spkHand->Local.GetTranslate().Y(), (3.0f * 1.0f + 3.0f) / 4.0f);
    // The world follows the pose in the same update.
    EXPECT_FLOAT_EQ(kSkeleton.m_spkHand->World.GetTranslate().X(), kSkeleton.ArmX());

    // Stopped, an animation no longer counts; a bone no animation moves keeps
    // its pose.
    rkMixer.StopAnimation(0);
    kSkeleton.m_spkRoot->UpdateGS(11.5);
    EXPECT_FLOAT_EQ(kSkeleton.ArmX(), 6.0f);
    rkMixer.StopAllAnimations();
    kSkeleton.m_spkRoot->UpdateGS(11.75);
    EXPECT_FLOAT_EQ(kSkeleton.ArmX(), 6.0f);
}

TEST(Mixer, LoopingOffsetsSpeedsAndFadesPlaceTheAnimationsClock)
{
    struct Case
    {
        const char* m_acName;
        bool m_bLoop;
        float m_fOffset;
        float m_fSpeed;
        float m_fFade;
        double m_dLater;
        float m_fExpectedX;
    };
    const Case akCases[] = {
        {"held at its end", false, 0.0f, 1.0f, 0.0f, 3.0, 4.0f},
        {"wrapped when looping", true, 0.0f, 1.0f, 0.0f, 3.0, 2.0f},
        {"from its offset", false, 0.5f, 1.0f, 0.0f, 0.5, 2.0f},
        {"held at its offset at speed 0", true, 1.5f, 0.0f, 0.0f, 7.0, 3.0f},
        {"at twice the speed", false, 0.0f, 2.0f, 0.0f, 0.5, 2.0f},
        // Half its weight after one of two seconds, at x = 2 against the
        // still pose at 0 with weight 1: 2 * 0.5 / 1.5.
        {"faded in over two seconds", false, 0.0f, 1.0f, 2.0f, 1.0, 2.0f / 3.0f},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_acName);
        Skeleton kSkeleton;
        Wm3::Mixer& rkMixer = *kSkeleton.m_spkMixer;
        rkMixer.RegisterAnimation(Slide(4.0f));
        // A fade blends in against the pose of a second animation at x = 0.
        Wm3::Animation* pkStill = new Wm3::Animation(1.0f);
        pkStill->AddTrack("arm", {{0.0f, kRest, Vector3f()}});
        rkMixer.RegisterAnimation(pkStill);
        if (rkCase.m_fFade > 0.0f)
            rkMixer.StartAnimation(1, true, 1.0f, 0.0f, 1.0f, 0.0f);
        ASSERT_TRUE(rkMixer.StartAnimation(0, rkCase.m_bLoop, 1.0f, rkCase.m_fOffset, rkCase.m_fSpeed, rkCase.m_fFade));
        kSkeleton.m_spkRoot->UpdateGS(20.0);
        kSkeleton.m_spkRoot->UpdateGS(20.0 + rkCase.m_dLater);
        EXPECT_NEAR(kSkeleton.ArmX(), rkCase.m_fExpectedX, 1e-6f);
    }
}

TEST(Mixer, StartingRefusesWhatItCannotPlay)
{
    Wm3::Mixer kMixer;
    kMixer.RegisterAnimation(Slide(1.0f));
    EXPECT_FALSE(kMixer.StartAnimation(1, false, 1.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(kMixer.StartAnimation(-1, false, 1.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(kMixer.StartAnimation(0, false, -1.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(kMixer.StartAnimation(0, false, 1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f));
    EXPECT_EQ(kMixer.GetPlayingQuantity(), 0);
    // Starting again replaces the settings.
    EXPECT_TRUE(kMixer.StartAnimation(0, false, 1.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(kMixer.StartAnimation(0, true, 1.0f, 0.5f, 1.0f, 0.0f));
    EXPECT_EQ(kMixer.GetPlayingQuantity(), 1);
    EXPECT_FLOAT_EQ(kMixer.GetLocalTime(0, 5.0), 0.5f);
    EXPECT_EQ(kMixer.GetLocalTime(1, 5.0), -1.0f);
}
