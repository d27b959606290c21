/*
 * Switches a bike into and out of its crashed state and checks what changes in its body, hull,
 * wheels and rider, then what GetState reports from them. MovingBike supplies a rolled, moving
 * bike in a world without ground, so a crash can be checked by exact arithmetic with no world step
 * in between. A second such bike, moved by hand, is the reference for the first crashed pose. The
 * state test instead rides 200 steps on a platform before it crashes, since wheel contact needs
 * ground. The last two tests set spring positions, controls or speed directly and read the derived
 * values back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bx/physics/BikeP.h"
#include "bx/physics/BikeWheelP.h"
#include "bx/physics/RiderP.h"
#include "bx/physics/RigidBodyP.h"
#include "bx/physics/SystemP.h"
#include "bx/physics/collision/ConvexHullObject.h"
#include "platform/wm3/scene/Node.h"
#include "tests/bx/physics/PhysicsTestSupport.h"

namespace {

using Wm3::Matrix3d;
using Wm3::Vector3d;

// The float 0.015f widened to double is not the double 0.015, so expected values must use this
// constant to match exactly.
constexpr double kDt = static_cast<double>(0.015f);

// Compares without tolerance, so an expected value must be computed with the same operations as
// the bike uses. That is why a velocity loss is written below as v + -(v * 0.3f) and not as v *
// 0.7, which can differ in the last bit.
void ExpectVectorEq(const Vector3d& rkActual, const Vector3d& rkExpected)
{
    EXPECT_EQ(rkActual.X(), rkExpected.X());
    EXPECT_EQ(rkActual.Y(), rkExpected.Y());
    EXPECT_EQ(rkActual.Z(), rkExpected.Z());
}

void ExpectMatrixEq(const Matrix3d& rkActual, const Matrix3d& rkExpected)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(rkActual(i, j), rkExpected(i, j)) << i << "," << j;
}

// A bike alone in a world without ground, pitched, turned and rolled (so
// that its level frame differs from its body's orientation) and moving.
struct MovingBike
{
    MovingBike()
        : m_kSystem(kDt, false, nullptr), m_pkBike(new BikeP(new Wm3::Node, nullptr, nullptr, &m_kSystem, 0, false))
    {
        // The roll is the rightmost factor, so removing it leaves exactly heading times pitch,
        // which is the level frame the crash test expects.
        const Matrix3d kOrientation = Matrix3d::FromAxisAngle(Vector3d(0.0, 1.0, 0.0), 0.5) *
                                      Matrix3d::FromAxisAngle(Vector3d(1.0, 0.0, 0.0), 0.3) *
                                      Matrix3d::FromAxisAngle(Vector3d(0.0, 0.0, 1.0), 0.4);
        m_pkBike->SetTransform(kOrientation, Vector3d(1.0, 2.0, 3.0));
        // Must follow SetTransform, which puts the bike at rest and would wipe this velocity.
        m_pkBike->GetMainBody()->SetVelocities(Vector3d(3.0, -1.0, 7.0), Vector3d(), kDt);
    }

    // Must stay declared before m_pkBike: members are built in declaration order, and the bike's
    // constructor is given this system's address.
    SystemP m_kSystem;
    BikeP* m_pkBike;
};

// The height of the hull's centre tells which box is in use: 1 while riding, 0 while crashed.
float HullCentreY(const BikeP& rkBike)
{
    return rkBike.GetHull()->GetHull()->m_kCenter.Y();
}

}  // namespace

TEST(BikeCrash, CrashingDropsTheBodyToTheCrashedBoxAndGettingUpRestoresTheRide)
{
    MovingBike kMoving;
    BikeP& rkBike = *kMoving.m_pkBike;
    RigidBodyP& rkBody = *rkBike.GetMainBody();
    // These are copies taken before the crash, because SetCrashed changes the body's pose and
    // velocity. The bike's own orientation is already free of the 0.4 roll, unlike that of its
    // body.
    const Matrix3d kLevel = rkBike.GetOrientation();
    const Vector3d kPosition = rkBike.GetPosition();
    const Vector3d kVelocity = rkBody.GetVelocity();
    EXPECT_EQ(HullCentreY(rkBike), 1.0f);

    rkBike.SetCrashed(true);
    EXPECT_TRUE(rkBike.IsCrashed());
    EXPECT_FALSE(rkBike.IsUpAgain());
    EXPECT_FALSE(rkBike.GetFrontWheel()->IsEnabled());
    EXPECT_FALSE(rkBike.GetRearWheel()->IsEnabled());
    EXPECT_EQ(HullCentreY(rkBike), 0.0f);
    // Subtracting an offset of -0.5 shifts the body by 0.5 along the level frame's up axis. Adding
    // the world offset back, as GetState does for a crashed bike, gives the riding position again,
    // so the reported position does not jump.
    ExpectVectorEq(rkBike.GetPositionOffset(), Vector3d(0.0, -0.5, 0.0));
    // The body drops by the offset turned by the level frame and takes the
    // level frame: its roll is gone.
    ExpectVectorEq(rkBody.GetPosition(), kPosition - kLevel * Vector3d(0.0, -0.5, 0.0));
    ExpectMatrixEq(rkBody.GetOrientation(), kLevel);
    // Crashed, the offset turns with the body itself.
    ExpectVectorEq(rkBike.GetWorldOffset(), rkBody.GetOrientation() * Vector3d(0.0, -0.5, 0.0));
    // The offset for the end of the step follows the body's next orientation, so each offset
    // belongs to the pose it is added to.
    ExpectVectorEq(rkBike.GetNextWorldOffset(), rkBody.GetNextOrientation() * Vector3d(0.0, -0.5, 0.0));
    // It keeps 0.7 of its velocity.
    ExpectVectorEq(rkBody.GetVelocity(), kVelocity + -(kVelocity * static_cast<double>(0.3f)));
    // The hull sums the normals of what it touches; the rider is thrown
    // from 0.6 above the body with 0.8f of its velocity.
    EXPECT_EQ(rkBike.GetHull()->GetNormalMode(), Collision::ConvexHullObject::NORMAL_SUM);
    const RiderP& rkRider = *rkBike.GetRider();
    EXPECT_TRUE(rkRider.IsActive());
    // The 0.6 is measured along the world's y axis, not the tilted frame, and from the body's
    // position after its shift.
    ExpectVectorEq(rkRider.GetPosition(), rkBody.GetPosition() + Vector3d(0.0, 0.6, 0.0));
    // The rider already has a velocity here, yet its next pose is still the current one.
    ExpectVectorEq(rkRider.GetNextPosition(), rkRider.GetPosition());
    ExpectMatrixEq(rkRider.GetOrientation(), kLevel);
    // The rider's share is taken from the speed before the body's loss: (3, -1, 7) becomes (2.4,
    // -0.8, 5.6) for the rider and (2.1, -0.7, 4.9) for the body.
    ExpectVectorEq(rkRider.GetVelocity(), kVelocity * static_cast<double>(0.8f));

    // A second crash changes nothing.
    const Vector3d kCrashedNext = rkBody.GetNextPosition();
    // Were the crash applied again, the velocity would fall to 0.7 * 0.7 = 0.49 of the riding one
    // and the body would shift once more.
    rkBike.SetCrashed(true);
    ExpectVectorEq(rkBody.GetNextPosition(), kCrashedNext);
    ExpectVectorEq(rkBody.GetVelocity(), kVelocity + -(kVelocity * static_cast<double>(0.3f)));

    rkBike.SetCrashed(false);
    EXPECT_FALSE(rkBike.IsCrashed());
    // This flag was false during the crash, so it is leaving the crashed state that raises it.
    EXPECT_TRUE(rkBike.IsUpAgain());
    EXPECT_TRUE(rkBike.GetFrontWheel()->IsEnabled());
    EXPECT_TRUE(rkBike.GetRearWheel()->IsEnabled());
    EXPECT_EQ(HullCentreY(rkBike), 1.0f);
    EXPECT_EQ(rkBike.GetHull()->GetNormalMode(), Collision::ConvexHullObject::NORMAL_NEAREST);
    EXPECT_EQ(rkBike.GetBadWheelCount(), 0);
    ExpectVectorEq(rkBike.GetPositionOffset(), Vector3d());
    ExpectVectorEq(rkBike.GetWorldOffset(), Vector3d());
    EXPECT_FALSE(rkRider.IsActive());
    // Getting up moves nothing: the respawn places the bike.
    ExpectVectorEq(rkBody.GetNextPosition(), kCrashedNext);
}

// Crashes one bike and repeats the same change by hand on an identical one, to show that the crash
// computes its next pose with a step of 0.01 and not with the world's step.
TEST(BikeCrash, TheFirstCrashedPoseComesFromAStepOfPointZeroOne)
{
    MovingBike kMoving;
    RigidBodyP& rkBody = *kMoving.m_pkBike->GetMainBody();
    // The same body moved by hand: both poses where the crash puts them,
    // the reduced velocity, the next pose of each step length.
    MovingBike kReference;
    RigidBodyP& rkReference = *kReference.m_pkBike->GetMainBody();
    const Vector3d kDrop = kReference.m_pkBike->GetPosition() -
                           kReference.m_pkBike->GetOrientation() * Vector3d(0.0, -0.5, 0.0);
    // Both poses are set before the velocity changes, because AddVelocity derives the next pose
    // from the current one. The velocity survives this call.
    rkReference.SetBothPoses(kDrop, kReference.m_pkBike->GetOrientation());
    const Vector3d kVelocity = rkReference.GetVelocity();
    // For (3, -1, 7) the loss is about (-0.9, 0.3, -2.1), which leaves (2.1, -0.7, 4.9).
    const Vector3d kLoss = -(kVelocity * static_cast<double>(0.3f));

    kMoving.m_pkBike->SetCrashed(true);
    rkReference.AddVelocity(kLoss, static_cast<double>(0.01f));
    ExpectVectorEq(rkBody.GetNextPosition(), rkReference.GetNextPosition());
    ExpectVectorEq(rkBody.GetNextPosition(), rkReference.GetPosition() + rkReference.GetVelocity() * 0.01f);
    // The world's own step would have put it elsewhere.
    rkReference.UpdateNextState(kDt);
    // At 4.9 along z, a step of 0.01 moves the body 0.049, while the world's 0.015 moves it
    // 0.0735.
    EXPECT_NE(rkBody.GetNextPosition().Z(), rkReference.GetNextPosition().Z());
}

TEST(BikeCrash, StateReadsTheVisualFrameWhileRidingAndTheBodyWhileCrashed)
{
    RigTrack kTrack(PlatformShape({Platform(-20.0f, -20.0f, 20.0f, 40.0f, STREET)}));
    SystemP kSystem(kDt, false, &kTrack.GetWorld());
    BikeP* pkBike = new BikeP(new Wm3::Node, nullptr, nullptr, &kSystem, 0, false);
    pkBike->SetTransform(Matrix3d::IDENTITY, Vector3d(0.0, 0.2, 0.0));
    pkBike->AddHullToWorld(&kTrack.GetWorld());
    pkBike->SetControl(BikeP::CONTROL_ACCELERATE, true);
    pkBike->SetControl(BikeP::CONTROL_RIGHT, true);
    // 200 steps of 0.015 are 3 seconds with accelerate and right held, which gives the speed and
    // steering that the non-zero checks below rely on.
    for (int i = 0; i < 200; ++i)
    {
        pkBike->UpdateHull();
        kSystem.RaiseStepCount();
        kSystem.Step();
    }

    BikePState kState;
    pkBike->GetState(kState);
    const RigidBodyP& rkBody = *pkBike->GetMainBody();
    EXPECT_FALSE(kState.m_bCrashed);
    EXPECT_EQ(kState.m_dDt, kDt);
    EXPECT_EQ(kState.m_dTime, pkBike->GetStepTime());
    // The state holds floats while the body holds doubles, so the expected value is narrowed in
    // the same way and can be compared exactly.
    EXPECT_EQ(kState.m_kPosition, Wm3::Vector3f(rkBody.GetPosition()));
    EXPECT_EQ(kState.m_kNextPosition, Wm3::Vector3f(rkBody.GetNextPosition()));
    // While riding, the end of the step is the current visual frame and the start is the previous
    // one. While crashed, the pair is the body's next and current orientation.
    EXPECT_EQ(kState.m_kEndOrientation, Wm3::Matrix3f(pkBike->GetVisualOrientation()));
    EXPECT_EQ(kState.m_kStartOrientation, Wm3::Matrix3f(pkBike->GetPreviousVisualOrientation()));
    EXPECT_NE(kState.m_adSteeringSine[0], 0.0);
    EXPECT_EQ(kState.m_adSteeringSine[1], kState.m_adSteeringSine[0]);
    EXPECT_TRUE(kState.m_bWheelDown);
    EXPECT_EQ(kState.m_iPedalInput, 1);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(kState.m_adSpinAngle[i], pkBike->GetSpinAngle(i));
        EXPECT_EQ(kState.m_adPreviousSpinAngle[i], pkBike->GetPreviousSpinAngle(i));
    }
    // Pedalling: the speed falls into gears of ratio 1.4.
    const double dSpeed = pkBike->GetVelocity().Length();
    // The gear is log(speed + 1) / log(1.4) + 2, cut to an integer. At speed 10 that is 7.13 + 2 =
    // 9.13, so gear 9, and the rate is 10 / 1.4^9 * 4.2, about 2.03.
    const int iGear = static_cast<int>(std::log(dSpeed + 1.0) / std::log(1.4) + 2.0);
    EXPECT_NEAR(kState.m_dPedalRate, dSpeed / std::pow(1.4, iGear) * 4.2, 1e-12);
    EXPECT_GT(kState.m_dPedalRate, 0.0);

    BikePWheelStates kWheels;
    pkBike->GetWheelStates(kWheels);
    for (int i = 0; i < 2; ++i)
    {
        const BikeWheelP* pkWheel = i == 0 ? pkBike->GetFrontWheel() : pkBike->GetRearWheel();
        EXPECT_TRUE(kWheels.m_abHit[i]);
        EXPECT_NEAR(kWheels.m_akContactPoint[i].Y(), 0.0, 1e-4);
        // The velocity is that of the body at the contact point, so it includes the part that
        // comes from the body's turning.
        ExpectVectorEq(kWheels.m_akContactVelocity[i], rkBody.GetPointVelocity(pkWheel->GetContactPoint()));
        EXPECT_EQ(kWheels.m_adReserved[i], 0.0);
    }

    pkBike->SetCrashed(true);
    // The same struct is filled again, so a field that GetState left alone would still show its
    // riding value.
    pkBike->GetState(kState);
    EXPECT_TRUE(kState.m_bCrashed);
    // The test does not release accelerate, so it is the crash that brings the rate to zero.
    EXPECT_EQ(kState.m_dPedalRate, 0.0);
    EXPECT_EQ(kState.m_kPosition, Wm3::Vector3f(rkBody.GetPosition() + pkBike->GetWorldOffset()));
    EXPECT_EQ(kState.m_kNextPosition, Wm3::Vector3f(rkBody.GetNextPosition() + pkBike->GetNextWorldOffset()));
    EXPECT_EQ(kState.m_kEndOrientation, Wm3::Matrix3f(rkBody.GetNextOrientation()));
    EXPECT_EQ(kState.m_kStartOrientation, Wm3::Matrix3f(rkBody.GetOrientation()));
}

TEST(BikeCrash, CompressionIsHowFarEachSprungMassIsPressedInFromRest)
{
    // Rest position 0.4: at rest 0, fully pressed at 0 or below, never below
    // 0 when stretched beyond rest.
    struct Case
    {
        double m_dPosition;
        double m_dCompression;
    };
    // The value is (0.4 - position) / 0.4 held within 0 and 1: 0.3 gives 0.25, -0.2 would give 1.5
    // and is cut to 1, and 0.5 would give -0.25 and is raised to 0.
    const std::vector<Case> kCases = {{0.4, 0.0}, {0.3, 0.25}, {0.1, 0.75}, {0.0, 1.0},
                                      {-0.2, 1.0}, {0.5, 0.0}, {0.39, 0.025}};
    SystemP kSystem(kDt, false, nullptr);
    BikeP* pkBike = new BikeP(new Wm3::Node, nullptr, nullptr, &kSystem, 0, false);
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_dPosition);
        // Front now, rear before; then the other way round.
        pkBike->GetFrontSprungMass().m_dPosition = rkCase.m_dPosition;
        // Only the front's current and the rear's previous position leave rest, so a mix-up of
        // wheels or of moments would put the value in the wrong field.
        pkBike->GetFrontSprungMass().m_dPreviousPosition = 0.4;
        pkBike->GetRearSprungMass().m_dPosition = 0.4;
        pkBike->GetRearSprungMass().m_dPreviousPosition = rkCase.m_dPosition;
        BikePState kState;
        pkBike->GetState(kState);
        // The tolerance covers the rounding of decimal positions. The masses at rest are compared
        // exactly, because 0.4 - 0.4 is exactly 0.
        EXPECT_NEAR(kState.m_adCompression[0], rkCase.m_dCompression, 1e-15);
        EXPECT_EQ(kState.m_adPreviousCompression[0], 0.0);
        EXPECT_EQ(kState.m_adCompression[1], 0.0);
        EXPECT_NEAR(kState.m_adPreviousCompression[1], rkCase.m_dCompression, 1e-15);
    }
}

TEST(BikeCrash, PedalRateIsZeroUnlessPedalling)
{
    struct Case
    {
        int m_iControl;
        double m_dSpeed;
        bool m_bRate;
    };
    // Each row that expects no rate lacks one condition of the first row: speed, or the accelerate
    // control.
    const Case akCase[] = {
        {BikeP::CONTROL_ACCELERATE, 10.0, true},
        {BikeP::CONTROL_ACCELERATE, 0.0, false},
        {BikeP::CONTROL_BRAKE, 10.0, false},
        {-1, 10.0, false},
    };
    for (const Case& rkCase : akCase)
    {
        // A new bike for each row keeps a control set for one case from being held in the next.
        MovingBike kMoving;
        kMoving.m_pkBike->SetControl(rkCase.m_iControl, true);
        kMoving.m_pkBike->GetMainBody()->SetVelocities(Vector3d(0.0, 0.0, rkCase.m_dSpeed), Vector3d(), kDt);
        BikePState kState;
        kMoving.m_pkBike->GetState(kState);
        // The only row with a rate has speed 10, so gear 9 can be written out here.
        if (rkCase.m_bRate)
            EXPECT_NEAR(kState.m_dPedalRate, 10.0 / std::pow(1.4, 9) * 4.2, 1e-12);
        else
            EXPECT_EQ(kState.m_dPedalRate, 0.0) << rkCase.m_iControl << " " << rkCase.m_dSpeed;
    }
}
