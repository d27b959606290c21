#include <gtest/gtest.h>

#include <vector>

#include "bx/physics/BikeP.h"
#include "bx/physics/RiderP.h"
#include "bx/physics/RigidBodyP.h"
#include "bx/physics/SystemP.h"
#include "platform/wm3/animation/Bone.h"
#include "tests/bx/physics/PhysicsTestSupport.h"

namespace {

using Wm3::Matrix3d;
using Wm3::Vector3d;

constexpr double kDt = static_cast<double>(0.015f);

Wm3::Animation* MakeAnimation(float fY)
{
    Wm3::Animation* pkAnimation = new Wm3::Animation(1.0f);
    const Wm3::Quaternionf kRest(1.0f, 0.0f, 0.0f, 0.0f);
    pkAnimation->AddTrack("bkn_spine", {{0.0f, kRest, Wm3::Vector3f(0.0f, fY, 0.0f)},
                                        {1.0f, kRest, Wm3::Vector3f(0.0f, fY, 0.0f)}});
    return pkAnimation;
}

// The bike scene (the riding rider below a frame node) and the crash rider
// model (a skeleton whose mixer holds an animation of its own, so the fall
// animations register under 1 and 2), with the two fall animations set.
struct RiderScene
{
    RiderScene() : m_spkScene(new Wm3::Node), m_spkFrame(new Wm3::Node), m_spkRiding(new Wm3::Node)
    {
        m_spkRiding->SetName("biker_male");
        m_spkFrame->AttachChild(m_spkRiding);
        m_spkScene->AttachChild(m_spkFrame);

        m_spkModel = new Wm3::Node;
        m_spkSkeleton = new Wm3::Bone;
        m_spkSkeleton->SetName("bkn_c");
        m_spkSkeleton->Local.SetTranslate(Wm3::Vector3f(0.0f, 0.9f, 0.0f));
        m_spkSkeleton->SetMixer(new Wm3::Mixer);
        m_spkSkeleton->GetMixer()->RegisterAnimation(MakeAnimation(0.0f));
        m_spkSpine = new Wm3::Bone;
        m_spkSpine->SetName("bkn_spine");
        m_spkSkeleton->AttachChild(m_spkSpine);
        m_spkModel->AttachChild(m_spkSkeleton);
        RiderP::SetFallAnimations(MakeAnimation(0.25f), MakeAnimation(-0.5f));
    }
    ~RiderScene() { RiderP::SetFallAnimations(nullptr, nullptr); }

    Wm3::Pointer<Wm3::Node> m_spkScene;
    Wm3::Pointer<Wm3::Node> m_spkFrame;
    Wm3::Pointer<Wm3::Node> m_spkRiding;
    Wm3::Pointer<Wm3::Node> m_spkModel;
    Wm3::Pointer<Wm3::Bone> m_spkSkeleton;
    Wm3::Pointer<Wm3::Bone> m_spkSpine;
};

void Step(SystemP& rkWorld)
{
    rkWorld.RaiseStepCount();
    rkWorld.Step();
}

// A free actor thrown at the velocity from the position over the track.
struct ThrownActor
{
    ThrownActor(RigTrack& rkTrack, const Vector3d& rkFrom, const Vector3d& rkVelocity)
        : m_kWorld(kDt, false, &rkTrack.GetWorld()), m_pkActor(new ActorP)
    {
        m_pkActor->AddToSystem(&m_kWorld);
        m_pkActor->Teleport(Matrix3d::IDENTITY, rkFrom);
        m_pkActor->SetVelocity(rkVelocity);
    }

    SystemP m_kWorld;
    ActorP* m_pkActor;
};

}  // namespace

TEST(Rider, ACrashThrowsTheRiderOffToPlayItsFallAndGettingUpSeatsItAgain)
{
    RigTrack kTrack(RigTrack::Flat(STREET));
    RiderScene kScene;
    SystemP kWorld(kDt, false, &kTrack.GetWorld());
    BikeP* pkBike = new BikeP(kScene.m_spkScene, nullptr, kScene.m_spkModel, &kWorld, 0, false);
    pkBike->SetTransform(Matrix3d::IDENTITY, Vector3d(0.0, -0.09, 20.0));
    pkBike->AddHullToWorld(&kTrack.GetWorld());
    RiderP& rkRider = *pkBike->GetRider();
    Wm3::Mixer& rkMixer = *kScene.m_spkSkeleton->GetMixer();
    ASSERT_EQ(rkRider.GetSkeleton(), kScene.m_spkSkeleton);
    ASSERT_EQ(rkMixer.GetAnimationQuantity(), 3);
    rkRider.AttachToNode(kScene.m_spkScene);

    pkBike->GetMainBody()->SetVelocities(Vector3d(0.0, 0.0, 6.0), Vector3d(), kDt);
    pkBike->SetCrashed(true);
    // The riding rider leaves the frame it hung under; the crash model hangs
    // under the rider, falling (looped).
    EXPECT_EQ(kScene.m_spkRiding->GetParent(), nullptr);
    EXPECT_EQ(kScene.m_spkModel->GetParent(), rkRider.GetNode());
    EXPECT_EQ(rkRider.GetFallPhase(), RiderP::FALL_FALLING);
    EXPECT_TRUE(rkMixer.IsPlaying(1));
    EXPECT_EQ(rkMixer.GetPlayingQuantity(), 1);

    // It lands on the ground (then plays the landed animation, once) and
    // slides to rest with the ground probe's length under it.
    int iSteps = 0;
    for (; iSteps < 400 && rkRider.GetFallPhase() != RiderP::FALL_LANDED; ++iSteps)
    {
        pkBike->UpdateHull();
        Step(kWorld);
    }
    EXPECT_LT(iSteps, 400);
    EXPECT_TRUE(rkMixer.IsPlaying(2));
    EXPECT_FALSE(rkMixer.IsPlaying(1));
    for (int i = 0; i < 400; ++i)
    {
        pkBike->UpdateHull();
        Step(kWorld);
    }
    EXPECT_NEAR(rkRider.GetNextPosition().Y(), ActorP::GROUND_PROBE, 0.02);
    EXPECT_GT(rkRider.GetNextPosition().Z(), 21.0);
    EXPECT_LT(rkRider.GetVelocity().Length(), 0.01);

    // The frame update places the rider's node at its pose, the skeleton's
    // offset taken off, and the mixer poses the skeleton.
    kWorld.Update(10.0);
    const Wm3::Vector3f kExpected =
        Wm3::Vector3f(rkRider.GetNextPosition()) - kScene.m_spkSkeleton->Local.GetTranslate();
    EXPECT_EQ(rkRider.GetNode()->World.GetTranslate(), kExpected);
    EXPECT_FLOAT_EQ(kScene.m_spkSpine->Local.GetTranslate().Y(), -0.5f);

    pkBike->SetCrashed(false);
    EXPECT_FALSE(rkRider.IsActive());
    EXPECT_EQ(kScene.m_spkRiding->GetParent(), kScene.m_spkFrame);
    EXPECT_EQ(kScene.m_spkModel->GetParent(), nullptr);
}

TEST(Rider, ProbesHoldTheActorAboveTheGroundAndStopItBeforeAWall)
{
    // Level ground up to a bank at z = 14 that rises steeply (a wall that
    // leans, as the collision world needs walls to).
    RigTrack::Shape kShape = RigTrack::Flat(STREET);
    kShape.m_fCellSize = 0.5f;
    kShape.m_oHeight = [](float, float fZ) { return fZ < 14.0f ? 0.0f : (fZ < 14.5f ? (fZ - 14.0f) * 6.0f : 3.0f); };
    RigTrack kTrack(kShape);
    ThrownActor kThrown(kTrack, Vector3d(0.0, 2.0, 8.0), Vector3d(0.0, 1.0, 14.0));
    for (int i = 0; i < 600; ++i)
        Step(kThrown.m_kWorld);
    const Vector3d kP = kThrown.m_pkActor->GetNextPosition();
    EXPECT_NEAR(kP.Y(), ActorP::GROUND_PROBE, 0.02);
    EXPECT_LT(kP.Z(), 14.0 - 0.3);
    EXPECT_GT(kP.Z(), 12.0);
    EXPECT_TRUE(kThrown.m_pkActor->IsOnGround());
}

TEST(Rider, TheActorMovesByTheStepsWhateverTheFrames)
{
    RigTrack kTrack(RigTrack::Flat(STREET));
    ThrownActor kEveryStep(kTrack, Vector3d(0.0, 3.0, 10.0), Vector3d(1.0, 2.0, 4.0));
    ThrownActor kNoFrames(kTrack, Vector3d(0.0, 3.0, 10.0), Vector3d(1.0, 2.0, 4.0));
    const Wm3::Pointer<Wm3::Node> spkScene = new Wm3::Node;
    kEveryStep.m_pkActor->AttachToNode(spkScene);
    for (int i = 0; i < 200; ++i)
    {
        Step(kEveryStep.m_kWorld);
        kEveryStep.m_kWorld.Update(static_cast<double>(i) * kDt);
        Step(kNoFrames.m_kWorld);
        ASSERT_EQ(kEveryStep.m_pkActor->GetNextPosition(), kNoFrames.m_pkActor->GetNextPosition()) << i;
    }
    // It fell to the ground and slid on.
    EXPECT_NEAR(kNoFrames.m_pkActor->GetNextPosition().Y(), ActorP::GROUND_PROBE, 0.02);
    EXPECT_GT(kNoFrames.m_pkActor->GetNextPosition().Z(), 12.0);
}
