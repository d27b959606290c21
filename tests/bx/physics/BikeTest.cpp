/*
 * Checks a bike piece by piece, largely without running its world: how construction registers its
 * parts and sets their constants, which rider node it picks, how its random generators are seeded,
 * and how the level frame, snapshot, placement and sprung mass step are computed. Each case builds
 * its own world, or shares one where nothing is stepped, and passes the world's address to the
 * bike. Expected values are worked out by hand, so a change to a physical constant has to be
 * repeated here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/random/Random.h"
#include "bx/physics/RiderP.h"
#include "bx/physics/BikeP.h"
#include "bx/physics/BikeWheelP.h"
#include "bx/physics/RigidBodyP.h"
#include "bx/physics/SystemP.h"
#include "bx/physics/collision/ConvexHullObject.h"
#include "platform/arbor/stream/ArrayOutputStream.h"
#include "platform/wm3/scene/Node.h"
#include "tests/bx/physics/PhysicsTestSupport.h"

namespace {

using Wm3::Matrix3d;
using Wm3::Vector3d;

constexpr double kDt = static_cast<double>(0.015f);

Matrix3d Turn(const Vector3d& rkAxis, double dAngle)
{
    return Matrix3d::FromAxisAngle(rkAxis, dAngle);
}

void ExpectNear(const Matrix3d& rkActual, const Matrix3d& rkExpected, double dTolerance)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(rkActual[i], rkExpected[i], dTolerance) << "entry " << i;
}

// The node is returned as a plain pointer, and the caller attaches it to a parent that then holds
// it.
Wm3::Node* NamedNode(const char* acName)
{
    Wm3::Node* pkNode = new Wm3::Node;
    pkNode->SetName(acName);
    return pkNode;
}

}  // namespace

TEST(BikeP, ConstructionJoinsTheWorldInTheBikesOrder)
{
    // Both passes expect the same parts and constants. Debug mode only adds contact recording and
    // a line batch under the debug node.
    for (bool bDebug : {false, true})
    {
        SCOPED_TRACE(bDebug);
        SystemP kWorld(kDt, bDebug, nullptr);
        Wm3::Pointer<Wm3::Node> spkDebug = bDebug ? new Wm3::Node : nullptr;
        BikeP* pkBike = new BikeP(new Wm3::Node, spkDebug, nullptr, &kWorld, 3, false);

        ASSERT_EQ(kWorld.GetObjectQuantity(), 2);
        // The order counts as well as the membership: the bike comes before its rider, and the
        // front wheel before the rear.
        EXPECT_EQ(kWorld.GetObject(0), pkBike);
        EXPECT_EQ(kWorld.GetObject(1), pkBike->GetRider());
        ASSERT_EQ(kWorld.GetBodyGroupQuantity(), 1);
        EXPECT_EQ(kWorld.GetBodyGroup(0), (BodyGroupP{pkBike->GetMainBody(), pkBike->GetRider()}));
        ASSERT_EQ(kWorld.GetWheelQuantity(), 2);
        EXPECT_EQ(kWorld.GetWheel(0), pkBike->GetFrontWheel());
        EXPECT_EQ(kWorld.GetWheel(1), pkBike->GetRearWheel());

        EXPECT_EQ(pkBike->GetFrontWheel()->GetMountPoint(), Vector3d(0.0, 0.359, 0.745));
        EXPECT_EQ(pkBike->GetRearWheel()->GetMountPoint(), Vector3d(0.0, 0.359, -0.49));
        EXPECT_EQ(pkBike->GetFrontWheel()->GetRestLength(), 0.5270000029802322);
        // The top point is the mount raised by the rest length: 0.359 + 0.527 gives a height of
        // about 0.886.
        EXPECT_EQ(pkBike->GetFrontWheel()->GetTopPoint(), Vector3d(0.0, 0.359 + 0.5270000029802322, 0.745));
        EXPECT_EQ(pkBike->GetFrontWheel()->GetGripFactor(), 0.25);
        EXPECT_EQ(pkBike->GetFrontSprungMass().m_dMass, 15.0);
        EXPECT_EQ(pkBike->GetFrontSprungMass().m_kLever, Vector3d(0.0, 0.0, 0.7));
        EXPECT_EQ(pkBike->GetRearSprungMass().m_dMass, 22.0);
        EXPECT_EQ(pkBike->GetRearSprungMass().m_kLever, Vector3d(0.0, 0.0, -0.7));

        const RigidBodyP* pkBody = pkBike->GetMainBody();
        EXPECT_EQ(pkBody->GetMass(), 90.0);
        // The inertia is 30 about every axis, so angular velocity is angular momentum divided by
        // 30 whatever the orientation. The snapshot test counts on this.
        EXPECT_EQ(pkBody->GetInverseInertia(), Matrix3d::Diagonal(1.0 / 30.0, 1.0 / 30.0, 1.0 / 30.0));
        EXPECT_EQ(pkBody->GetLinearDrag(), 0.006);
        EXPECT_EQ(pkBody->GetAngularDrag(), 4.0);

        const Collision::ConvexHullObject* pkHull = pkBike->GetHull();
        EXPECT_EQ(pkBike->GetCollisionObject(), pkHull);
        // Group 2 and mask 1 share no bit.
        EXPECT_EQ(pkHull->GetGroup(), 2u);
        EXPECT_EQ(pkHull->GetMask(), 1u);
        EXPECT_NE(pkHull->GetFlags() & Collision::Object::DYNAMIC, 0u);
        EXPECT_EQ(pkHull->GetRecordContacts(), bDebug);
        EXPECT_EQ(pkHull->GetNormalMode(), Collision::ConvexHullObject::NORMAL_NEAREST);
        EXPECT_EQ(pkBike->GetLineBatch() != nullptr, bDebug);
        // Without debug mode there is no line batch, and asking for its parent would go through a
        // null pointer.
        if (bDebug)
        {
            EXPECT_EQ(pkBike->GetLineBatch()->GetParent(), spkDebug);
        }

        // The rider joins the system at construction but stays inactive, so it is already in place
        // when a crash activates it.
        EXPECT_FALSE(pkBike->GetRider()->IsActive());
        EXPECT_TRUE(pkBike->GetRider()->IsInSystem());
        EXPECT_TRUE(pkBike->GetRider()->SkipsBodyUpdate());
    }
}

TEST(BikeP, RidingRiderNodeIsTheFirstOfMaleFemaleShadowFound)
{
    struct Case
    {
        std::vector<const char*> m_kChildren;
        const char* m_acExpected;
    };
    // The first rows list the children in the reverse of the preferred order, so a search that
    // took the first matching child would fail. Each later row drops the best remaining name, down
    // to a scene with no rider at all.
    const std::vector<Case> kCases = {
        {{"biker_shadow", "biker_female", "biker_male"}, "biker_male"},
        {{"biker_shadow", "biker_female"}, "biker_female"},
        {{"wheel", "biker_shadow"}, "biker_shadow"},
        {{"wheel"}, nullptr},
    };
    for (const Case& rkCase : kCases)
    {
        Wm3::Node* pkScene = new Wm3::Node;
        for (const char* acName : rkCase.m_kChildren)
            pkScene->AttachChild(NamedNode(acName));
        SystemP kWorld(kDt, false, nullptr);
        BikeP* pkBike = new BikeP(pkScene, nullptr, nullptr, &kWorld, 0, false);
        if (rkCase.m_acExpected)
        {
            // An assertion, because the next line goes through the pointer.
            ASSERT_NE(pkBike->GetRidingRiderNode(), nullptr) << rkCase.m_acExpected;
            EXPECT_EQ(pkBike->GetRidingRiderNode()->GetName(), rkCase.m_acExpected);
        }
        else
        {
            EXPECT_EQ(pkBike->GetRidingRiderNode(), nullptr);
        }
    }
    SystemP kWorld(kDt, false, nullptr);
    // A bike may be built without a scene, and then has no rider node.
    EXPECT_EQ((new BikeP(nullptr, nullptr, nullptr, &kWorld, 0, false))->GetRidingRiderNode(), nullptr);
}

TEST(BikeP, NoiseGeneratorsAreSeededWithTheSeedAndWithZero)
{
    SystemP kWorld(kDt, false, nullptr);
    BikeP* pkBike = new BikeP(new Wm3::Node, nullptr, nullptr, &kWorld, 1234567u, true);
    // Each call to Next moves its generator on, so the bike's generators and these references must
    // be drawn from equally often. The second one starts from 0 whatever seed the bike is given.
    Wm3::Random kFirst(1234567u);
    Wm3::Random kSecond(0u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(pkBike->GetNoiseGenerator1().Next(), kFirst.Next());
        EXPECT_EQ(pkBike->GetNoiseGenerator2().Next(), kSecond.Next());
    }
    EXPECT_TRUE(pkBike->IsBeginner());
}

TEST(BikeP, LevelFrameKeepsHeadingAndPitchAndDropsRoll)
{
    const Vector3d kX(1.0, 0.0, 0.0);
    const Vector3d kY(0.0, 1.0, 0.0);
    const Vector3d kZ(0.0, 0.0, 1.0);
    // Heading is the outer turn and pitch the inner one. A roll multiplied on the right turns
    // about the bike's own forward axis, so dropping it must give back this matrix.
    const Matrix3d kHeadingAndPitch = Turn(kY, 0.7) * Turn(kX, -0.4);
    struct Case
    {
        const char* m_acName;
        Matrix3d m_kOrientation;
        Matrix3d m_kExpected;
    };
    // In the vertical case the turn by -90 degrees takes forward to (0, 1, 0), parallel to the
    // world's up axis. The cosine of a rounded right angle is about 6e-17 and not 0, so LevelFrame
    // has to treat such a tiny side vector as zero and not scale it to unit length.
    const std::vector<Case> kCases = {
        {"identity", Matrix3d::IDENTITY, Matrix3d::IDENTITY},
        {"heading", Turn(kY, 0.7), Turn(kY, 0.7)},
        {"pitch", Turn(kX, 0.4), Turn(kX, 0.4)},
        {"roll", Turn(kZ, 0.3), Matrix3d::IDENTITY},
        {"heading, pitch and roll", kHeadingAndPitch * Turn(kZ, -1.1), kHeadingAndPitch},
        // Facing straight up there is no heading: side and up are zero.
        {"vertical", Turn(kX, -0.5 * Wm3::Mathd::PI),
         Matrix3d(Vector3d(), Vector3d(), Turn(kX, -0.5 * Wm3::Mathd::PI).GetColumn(2))},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_acName);
        ExpectNear(BikeP::LevelFrame(rkCase.m_kOrientation), rkCase.m_kExpected, 1e-12);
    }
}

TEST(BikeP, SnapshotOfABikeAtRestAtTheOriginIsZeroBytes)
{
    SystemP kWorld(kDt, false, nullptr);
    BikeP* pkBike = new BikeP(new Wm3::Node, nullptr, nullptr, &kWorld, 0, false);
    Wm3::ArrayOutputStream kStream;
    pkBike->WriteState(kStream);
    // The size is asserted first because the loop reads that many bytes.
    ASSERT_EQ(kStream.GetArray().GetQuantity(), PhysicsSnapshot::BYTE_QUANTITY);
    // A float has all its bytes zero only for +0.0, so a value of -0.0 would fail here too,
    // through its sign bit.
    for (int i = 0; i < PhysicsSnapshot::BYTE_QUANTITY; ++i)
        EXPECT_EQ(kStream.GetArray()[i], 0) << i;
}

TEST(BikeP, SnapshotIsPositionVelocityAndAngularVelocityAsLittleEndianFloats)
{
    SystemP kWorld(kDt, false, nullptr);
    BikeP* pkBike = new BikeP(new Wm3::Node, nullptr, nullptr, &kWorld, 0, false);
    // Comes before SetVelocities, because placing the bike resets its motion.
    pkBike->SetTransform(Matrix3d::IDENTITY, Vector3d(1.5, -2.0, 3.25));
    // W = diag(1/30), so L = (-30, 60, 15) turns at w = (-1, 2, 0.5).
    pkBike->GetMainBody()->SetVelocities(Vector3d(0.5, 1.0, -2.0), Vector3d(-30.0, 60.0, 15.0), kDt);

    Wm3::ArrayOutputStream kStream;
    pkBike->WriteState(kStream);
    const float afExpected[9] = {1.5f, -2.0f, 3.25f, 0.5f, 1.0f, -2.0f, -1.0f, 2.0f, 0.5f};
    unsigned char aucExpected[36];
    // The expected bytes are this machine's own float layout, so the comparison holds on a
    // little-endian host. Nine floats of 4 bytes make the 36.
    std::memcpy(aucExpected, afExpected, sizeof(aucExpected));
    ASSERT_EQ(kStream.GetArray().GetQuantity(), 36);
    EXPECT_EQ(std::memcmp(kStream.GetArray().GetArray(), aucExpected, sizeof(aucExpected)), 0);
    // Little-endian: the first float, 1.5f = 0x3FC00000, starts with its
    // lowest byte.
    EXPECT_EQ(kStream.GetArray()[0], 0x00);
    EXPECT_EQ(kStream.GetArray()[3], 0x3F);
}

TEST(BikeP, SetTransformPutsTheBikeAtRestWithTheNextPoseEqualToTheCurrent)
{
    SystemP kWorld(kDt, false, nullptr);
    BikeP* pkBike = new BikeP(new Wm3::Node, nullptr, nullptr, &kWorld, 0, false);
    // The bike is set moving first, so that the zeros below are the work of SetTransform and not
    // just the starting values.
    pkBike->GetMainBody()->SetVelocities(Vector3d(1.0, 2.0, 3.0), Vector3d(4.0, 5.0, 6.0), kDt);
    const Matrix3d kPose = Turn(Vector3d(0.0, 1.0, 0.0), 0.3);
    pkBike->SetTransform(kPose, Vector3d(4.0, 5.0, 6.0));
    EXPECT_EQ(pkBike->GetVelocity(), Vector3d());
    EXPECT_EQ(pkBike->GetMainBody()->GetAngularMomentum(), Vector3d());
    EXPECT_EQ(pkBike->GetNextPosition(), pkBike->GetPosition());
    EXPECT_EQ(pkBike->GetMainBody()->GetNextOrientation(), kPose);
    EXPECT_EQ(pkBike->GetVisualOrientation(), kPose);
    // The previous visual frame is overwritten as well, so blending from it to the current one
    // shows no sweep from the old pose.
    EXPECT_EQ(pkBike->GetPreviousVisualOrientation(), kPose);
}

TEST(BikeP, StepSprungMassMovesTheMassAndPushesTheBodyOnlyWhenItReacts)
{
    for (bool bReacts : {false, true})
    {
        SCOPED_TRACE(bReacts);
        // Each pass gets a new world and bike, so the body starts at rest and its whole velocity
        // below comes from this one call.
        SystemP kWorld(kDt, false, nullptr);
        BikeP* pkBike = new BikeP(new Wm3::Node, nullptr, nullptr, &kWorld, 0, false);
        SprungMassP& rkMass = pkBike->GetFrontSprungMass();
        // At rest position under gravity alone: e = -9.81 dt, the spring adds
        // nothing, and moving down is damped to 0.8 of it.
        pkBike->StepSprungMass(Matrix3d::IDENTITY, bReacts, Vector3d(0.0, 1.0, 0.0), kDt, Vector3d(), rkMass);
        // With a step of 0.015 this is about -0.147, which damping reduces to -0.118.
        const double dFree = -9.81 * kDt;
        EXPECT_EQ(rkMass.m_dPreviousPosition, 0.4);
        EXPECT_DOUBLE_EQ(rkMass.m_dVelocity, 0.8 * dFree);
        // The position moves with the velocity that has just been damped, not with the old one:
        // 0.4 - 0.015 * 0.118 is about 0.3982.
        EXPECT_DOUBLE_EQ(rkMass.m_dPosition, 0.4 + kDt * 0.8 * dFree);
        // The mass slows its fall by F = (0.8 e - e) 15 (e < 0, so F > 0);
        // the body takes -F along the ground normal.
        const double dExpected = bReacts ? -(0.8 * dFree - dFree) * 15.0 / 90.0 : 0.0;
        // In numbers, the mass gains 0.0294 * 15 = 0.441 of upward momentum, and the body of 90
        // takes the opposite, about -0.0049 in velocity. When the mass does not react, the body
        // stays at rest.
        EXPECT_NEAR(pkBike->GetVelocity().Y(), dExpected, 1e-15);
        EXPECT_EQ(pkBike->GetVelocity().X(), 0.0);
    }
}
