/*
 * Pins down the arithmetic of a rigid body that keeps a current and a next pose: velocity and
 * momentum changes rework the next pose, Integrate makes it current, and drags alter the motion
 * but leave the next pose to a later change. The tests build fresh bodies, drive them with a few
 * calls and compare the outcome. Many comparisons are exact, so the expected values repeat a fixed
 * order of operations, and regrouping a product or sum here can fail a test by one bit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bx/physics/RigidBodyP.h"
#include "platform/wm3/math/Math.h"

namespace {

using Wm3::Matrix3d;
using Wm3::Vector3d;

// The single-precision 0.015 widened to double, about 0.01499999966. Writing 0.015 as a double
// literal would change the last digits of the results compared here.
constexpr double kDt = static_cast<double>(0.015f);

// The bike's main body: inertia diag(30, 30, 30), mass 90.
struct BodyFixture
{
    BodyFixture(double dLinearDrag = 0.006, double dAngularDrag = 4.0)
        : m_pkBody(RigidBodyP::Create(m_kGroup, Matrix3d::Diagonal(30.0, 30.0, 30.0), 90.0, dLinearDrag,
                                      dAngularDrag, Vector3d()))
    {
    }

    RigidBodyP& Body() { return *m_pkBody; }

    // The group must be declared before the body, because members are built in this order and
    // Create appends to the group. The group holds a plain pointer; the unique_ptr owns the body.
    BodyGroupP m_kGroup;
    std::unique_ptr<RigidBodyP> m_pkBody;
};

Matrix3d Turn(const Vector3d& rkAxis, double dAngle)
{
    // Works on a copy, since Normalize changes its vector in place and FromAxisAngle takes an axis
    // of unit length.
    Vector3d kAxis = rkAxis;
    kAxis.Normalize();
    return Matrix3d::FromAxisAngle(kAxis, dAngle);
}

}  // namespace

TEST(RigidBodyP, CreateAppendsToTheGroupAtRestWithTheBodysOwnInverseInertia)
{
    BodyFixture kFixture;
    ASSERT_EQ(kFixture.m_kGroup.size(), 1u);
    EXPECT_EQ(kFixture.m_kGroup[0], kFixture.m_pkBody.get());
    RigidBodyP& rkBody = kFixture.Body();
    EXPECT_EQ(rkBody.GetInverseInertia(), Matrix3d::Diagonal(1.0 / 30.0, 1.0 / 30.0, 1.0 / 30.0));
    // At the identity orientation, turning the inverse inertia into world space changes nothing,
    // so both matrices must be equal.
    EXPECT_EQ(rkBody.GetWorldInverseInertia(), rkBody.GetInverseInertia());
    EXPECT_EQ(rkBody.GetOrientation(), Matrix3d::IDENTITY);
    EXPECT_EQ(rkBody.GetNextOrientation(), Matrix3d::IDENTITY);
    EXPECT_EQ(rkBody.GetVelocity(), Vector3d());
    EXPECT_EQ(rkBody.GetAcceleration(), Vector3d());
    EXPECT_EQ(rkBody.GetInverseMass(), 1.0 / 90.0);
}

// The zero on the diagonal makes the determinant 0, so no inverse exists. The body must then hold
// the zero matrix rather than infinities, which means that no torque can turn it.
TEST(RigidBodyP, SingularInertiaGivesAZeroInverse)
{
    BodyGroupP kGroup;
    std::unique_ptr<RigidBodyP> pkBody(
        RigidBodyP::Create(kGroup, Matrix3d::Diagonal(1.0, 0.0, 1.0), 1.0, 0.0, 0.0, Vector3d()));
    EXPECT_EQ(pkBody->GetInverseInertia(), Matrix3d());
}

// The pose is an oblique turn with rounded entries, so even a multiplication by a nearly exact
// identity could disturb its last bits. Fifty rounds of integration and velocity changes must
// leave it exactly as it was set.
TEST(RigidBodyP, WithoutAngularMomentumTheOrientationStaysBitForBit)
{
    BodyFixture kFixture;
    RigidBodyP& rkBody = kFixture.Body();
    const Matrix3d kPose = Turn(Vector3d(1.0, 2.0, 3.0), 0.7);
    rkBody.Teleport(kPose, Vector3d(1.0, 2.0, 3.0));
    rkBody.SetVelocities(Vector3d(4.0, 0.0, -1.0), Vector3d(), kDt);
    for (int i = 0; i < 50; ++i)
    {
        rkBody.Integrate(kDt);
        rkBody.AddVelocity(Vector3d(0.0, -0.1, 0.0), kDt);
    }
    EXPECT_EQ(rkBody.GetOrientation(), kPose);
    EXPECT_EQ(rkBody.GetNextOrientation(), kPose);
}

TEST(RigidBodyP, TurnsOfOneStepAreCutAtTheLimit)
{
    // |w| dt just below and above 3.141f about the z axis (w = L / 30); the
    // next orientation's first entry is cos of the turn actually made.
    const double dLimit = static_cast<double>(3.141f);
    struct Case
    {
        double m_dTurn;
        bool m_bCut;
    };
    const std::vector<Case> kCases = {{dLimit * 0.999, false}, {dLimit * 1.001, true}, {10.0, true}};
    for (const Case& rkCase : kCases)
    {
        BodyFixture kFixture;
        RigidBodyP& rkBody = kFixture.Body();
        // Works back from the wanted turn to the momentum: a turn of 10 in one step needs w = 10 /
        // 0.015, about 667, and L = 30 w, about 20000.
        const Vector3d kMomentum(0.0, 0.0, rkCase.m_dTurn / kDt * 30.0);
        rkBody.SetVelocities(Vector3d(), kMomentum, kDt);
        // A cut turn is the double 3.141, not the widened 3.141f; the exact cosine check tells
        // them apart. An uncut turn is taken from the body's own angular velocity, so that it
        // carries the same rounding. A cut also clears the angular momentum, so the body does not
        // go on spinning.
        const double dTurn = rkCase.m_bCut ? 3.141 : rkBody.GetAngularVelocity().Length() * kDt;
        EXPECT_EQ(rkBody.GetAngularMomentum(), rkCase.m_bCut ? Vector3d() : kMomentum) << rkCase.m_dTurn;
        EXPECT_EQ(rkBody.GetNextOrientation()(0, 0), Wm3::Mathd::Cos(dTurn)) << rkCase.m_dTurn;
        EXPECT_NEAR(rkBody.GetNextOrientation()(1, 0), Wm3::Mathd::Sin(dTurn), 1e-15) << rkCase.m_dTurn;
    }
}

TEST(RigidBodyP, IntegrateMakesTheNextPoseCurrentUnchanged)
{
    BodyFixture kFixture;
    RigidBodyP& rkBody = kFixture.Body();
    rkBody.SetVelocities(Vector3d(1.0, 2.0, 3.0), Vector3d(3.0, -2.0, 5.0), kDt);
    const Matrix3d kNextOrientation = rkBody.GetNextOrientation();
    const Vector3d kNextPosition = rkBody.GetNextPosition();
    rkBody.Integrate(kDt);
    EXPECT_EQ(rkBody.GetOrientation(), kNextOrientation);
    EXPECT_EQ(rkBody.GetPosition(), kNextPosition);
    // The world inverse inertia follows the new orientation R as R W R^T, with W the body's own
    // inverse, multiplied in this order to match exactly.
    EXPECT_EQ(rkBody.GetWorldInverseInertia(),
              kNextOrientation * rkBody.GetInverseInertia() * kNextOrientation.Transpose());
}

TEST(RigidBodyP, VelocityChangesMoveTheNextPoseAtOnceAndDragsDoNot)
{
    BodyFixture kFixture;
    RigidBodyP& rkBody = kFixture.Body();
    rkBody.SetVelocities(Vector3d(10.0, 0.0, 0.0), Vector3d(0.0, 20.0, 0.0), kDt);
    const Vector3d kBefore = rkBody.GetNextPosition();
    const Matrix3d kBeforeTurn = rkBody.GetNextOrientation();

    rkBody.ApplyLinearDrag(kDt);
    rkBody.ApplyAngularDrag(kDt);
    // The drags have already lowered the velocity and the momentum here, but the next pose still
    // comes from the values before them.
    EXPECT_EQ(rkBody.GetNextPosition(), kBefore);
    EXPECT_EQ(rkBody.GetNextOrientation(), kBeforeTurn);

    // A velocity change of zero is enough to rebuild the next pose. It picks up what the drags did
    // to both the position and the turn.
    rkBody.AddVelocity(Vector3d(), kDt);
    EXPECT_EQ(rkBody.GetNextPosition(), rkBody.GetVelocity() * kDt + rkBody.GetPosition());
    EXPECT_NE(rkBody.GetNextPosition(), kBefore);
    EXPECT_NE(rkBody.GetNextOrientation(), kBeforeTurn);

    rkBody.ApplyImpulseAtPoint(Vector3d(0.0, 0.0, 1.0), Vector3d(90.0, 0.0, 0.0), kDt);
    EXPECT_EQ(rkBody.GetNextPosition(), rkBody.GetVelocity() * kDt + rkBody.GetPosition());
}

TEST(RigidBodyP, DragsScaleByTheInverseMassAndStopBelowTheThreshold)
{
    struct Case
    {
        Vector3d m_kVelocity;
        Vector3d m_kMomentum;
        Vector3d m_kExpectedVelocity;
        Vector3d m_kExpectedMomentum;
    };
    // v -= (kv s s / m) dt along v: 0.006 x 100 / 90 x dt; L likewise with
    // kw = 4 and the inverse mass, not an inverse inertia.
    const double dLinear = 0.006 * 10.0 * 10.0 / 90.0 * kDt;
    const double dAngular = 4.0 * 3.0 * 3.0 / 90.0 * kDt;
    const std::vector<Case> kCases = {
        {Vector3d(10.0, 0.0, 0.0), Vector3d(0.0, 3.0, 0.0), Vector3d(10.0 - dLinear, 0.0, 0.0),
         Vector3d(0.0, 3.0 - dAngular, 0.0)},
        {Vector3d(0.0, 0.0, 0.00009), Vector3d(0.00009, 0.0, 0.0), Vector3d(0.0, 0.0, 0.00009),
         Vector3d(0.00009, 0.0, 0.0)},
    };
    for (const Case& rkCase : kCases)
    {
        BodyFixture kFixture;
        RigidBodyP& rkBody = kFixture.Body();
        rkBody.SetVelocities(rkCase.m_kVelocity, rkCase.m_kMomentum, kDt);
        rkBody.ApplyLinearDrag(kDt);
        rkBody.ApplyAngularDrag(kDt);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(rkBody.GetVelocity()[i], rkCase.m_kExpectedVelocity[i], 1e-15);
            EXPECT_NEAR(rkBody.GetAngularMomentum()[i], rkCase.m_kExpectedMomentum[i], 1e-15);
        }
    }
}

TEST(RigidBodyP, ContactImpulseUsesTheMassAndPointMassesUseItsInverse)
{
    // Body at the origin, identity orientation, W = diag(1/30): for a point
    // r = (1, 0, 0) and n = (0, 1, 0), u = W (r x n) = (0, 0, 1/30) and
    // n . (u x r) = 1/30.
    struct Case
    {
        Vector3d m_kPoint;
        Vector3d m_kNormal;
        double m_dInverseMass;
        double m_dArm;  // n . (u x r)
    };
    const std::vector<Case> kCases = {
        {Vector3d(0.0, 1.0, 0.0), Vector3d(0.0, 1.0, 0.0), 1.0 / 90.0, 0.0},
        {Vector3d(1.0, 0.0, 0.0), Vector3d(0.0, 1.0, 0.0), 1.0 / 90.0 + 1.0 / 30.0, 1.0 / 30.0},
        {Vector3d(0.0, 0.0, 2.0), Vector3d(1.0, 0.0, 0.0), 1.0 / 90.0 + 4.0 / 30.0, 4.0 / 30.0},
    };
    const Vector3d kRelative(0.5, -2.0, -1.0);
    for (const Case& rkCase : kCases)
    {
        BodyFixture kFixture;
        RigidBodyP& rkBody = kFixture.Body();
        EXPECT_NEAR(rkBody.GetInverseMassAtPoint(rkCase.m_kPoint, rkCase.m_kNormal), rkCase.m_dInverseMass, 1e-15);
        const RigidBodyP::ContactImpulse kImpulse =
            rkBody.ComputeContactImpulse(kRelative, 0.2, rkCase.m_kPoint, rkCase.m_kNormal);
        // The factor 1.2 is one plus the 0.2 passed in. The size keeps its sign: in the third case
        // the relative velocity along the normal is 0.5, so the size is about -54.08.
        const double dExpected = -kRelative.Dot(rkCase.m_kNormal) * 1.2 * (rkCase.m_dArm + 90.0);
        EXPECT_NEAR(kImpulse.m_dSize, dExpected, 1e-12);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(kImpulse.m_kImpulse[i], rkCase.m_kNormal[i] * Wm3::Mathd::FAbs(dExpected), 1e-12);
    }
}

TEST(RigidBodyP, PointVelocityAddsTheTurnAboutTheCurrentPosition)
{
    BodyFixture kFixture;
    RigidBodyP& rkBody = kFixture.Body();
    rkBody.Teleport(Matrix3d::IDENTITY, Vector3d(5.0, 0.0, 0.0));
    // w = L / 30 = (0, 0, 2).
    rkBody.SetVelocities(Vector3d(1.0, 0.0, 0.0), Vector3d(0.0, 0.0, 60.0), kDt);
    // The arm runs from the body's position, not from the origin: r = (0, 1, 0), so w x r = (-2,
    // 0, 0). An arm from the origin would give a Y velocity of 10.
    const Vector3d kVelocity = rkBody.GetPointVelocity(Vector3d(5.0, 1.0, 0.0));
    EXPECT_NEAR(kVelocity.X(), 1.0 - 2.0, 1e-15);
    EXPECT_EQ(kVelocity.Y(), 0.0);
    EXPECT_EQ(kVelocity.Z(), 0.0);
}

TEST(RigidBodyP, IntegrateFiltersTheAcceleration)
{
    BodyFixture kFixture;
    RigidBodyP& rkBody = kFixture.Body();
    // Integrating at rest first means that the change of 3 is measured against a velocity of zero.
    rkBody.Integrate(kDt);
    rkBody.AddVelocity(Vector3d(0.0, 3.0, 0.0), kDt);
    rkBody.Integrate(kDt);
    // The filter keeps nine tenths of the old value and adds a tenth of the new sample: 3 / 0.015
    // = 200 gives 20, and the next step without a change gives 18.
    const double dFirst = 0.1 * (3.0 * (1.0 / kDt));
    EXPECT_DOUBLE_EQ(rkBody.GetAcceleration().Y(), dFirst);
    rkBody.Integrate(kDt);
    EXPECT_DOUBLE_EQ(rkBody.GetAcceleration().Y(), 0.9 * dFirst);

    // A step of zero length counts as a sample of MAX_REAL although the velocity has not changed.
    // The result stays finite because only a tenth of it enters the filter.
    rkBody.Integrate(0.0);
    EXPECT_DOUBLE_EQ(rkBody.GetAcceleration().Y(), 0.1 * Wm3::Mathd::MAX_REAL + 0.81 * dFirst);
}

TEST(RigidBodyP, TeleportKeepsThePositionCorrectionForTheNextPose)
{
    BodyFixture kFixture;
    RigidBodyP& rkBody = kFixture.Body();
    rkBody.SetVelocities(Vector3d(1.0, 1.0, 1.0), Vector3d(1.0, 0.0, 0.0), kDt);
    // The correction is stored apart from the velocity. It survives the teleport, shifts the next
    // position by 0.25 although the velocity is zero, and is cleared once Integrate has used it.
    rkBody.AddPositionCorrection(Vector3d(0.0, 0.25, 0.0));
    rkBody.Teleport(Matrix3d::IDENTITY, Vector3d(2.0, 0.0, 0.0));
    rkBody.SetVelocities(Vector3d(), Vector3d(), 0.01);
    EXPECT_EQ(rkBody.GetVelocity(), Vector3d());
    EXPECT_EQ(rkBody.GetPosition(), Vector3d(2.0, 0.0, 0.0));
    EXPECT_EQ(rkBody.GetNextPosition(), Vector3d(2.0, 0.25, 0.0));
    rkBody.Integrate(kDt);
    EXPECT_EQ(rkBody.GetPositionCorrection(), Vector3d());
}

TEST(RigidBodyP, ReadingTheNextPoseBetweenChangesLeavesEveryBitAsItIs)
{
    // The same changes to two bodies, one read after each: the next
    // orientation is built when read, from the turn the last change left,
    // and reading it must change nothing, across steps and a teleport.
    BodyFixture kRead;
    BodyFixture kUnread;
    auto Change = [](RigidBodyP& rkBody, int i) {
        switch (i % 5)
        {
        case 0:
            rkBody.Integrate(kDt);
            break;
        case 1:
            rkBody.ApplyImpulseAtPoint(Vector3d(0.3, 1.0, 0.7 * i), Vector3d(5.0, -2.0, 1.0 + i), kDt);
            break;
        case 2:
            rkBody.AddAngularMomentum(Vector3d(0.5, 0.25 * i, -1.0), kDt);
            break;
        case 3:
            rkBody.AddVelocity(Vector3d(0.0, -0.15, 0.0), kDt);
            break;
        default:
            rkBody.ApplyAngularDrag(kDt);
            // Step 29 falls in this branch (29 % 5 = 4), so the teleport happens once, about
            // halfway, straight after a drag.
            if (i == 29)
                rkBody.Teleport(Turn(Vector3d(1.0, 2.0, 3.0), 0.7), Vector3d(1.0, 2.0, 3.0));
            break;
        }
    };
    for (int i = 0; i < 60; ++i)
    {
        Change(kRead.Body(), i);
        Change(kUnread.Body(), i);
        // Only the read matters, so its result is dropped. It makes this body build its next
        // orientation now, while the other one leaves it pending.
        static_cast<void>(kRead.Body().GetNextOrientation());
    }
    RigidBodyP& rkRead = kRead.Body();
    RigidBodyP& rkUnread = kUnread.Body();
    // Integrating both makes the pending orientation current, so a difference left by the reads
    // would show in the poses compared below.
    rkRead.Integrate(kDt);
    rkUnread.Integrate(kDt);
    EXPECT_EQ(rkRead.GetOrientation(), rkUnread.GetOrientation());
    EXPECT_EQ(rkRead.GetWorldInverseInertia(), rkUnread.GetWorldInverseInertia());
    EXPECT_EQ(rkRead.GetAngularMomentum(), rkUnread.GetAngularMomentum());
    EXPECT_EQ(rkRead.GetPosition(), rkUnread.GetPosition());
    EXPECT_EQ(rkRead.GetNextOrientation(), rkUnread.GetNextOrientation());

    // The next orientation is the turn by |w| dt about w / |w| of the current.
    const Vector3d kW = rkUnread.GetAngularVelocity();
    const double dSpin = kW.Length();
    // The new turn multiplies from the left, and the axis is scaled by 1 / |w| rather than divided
    // by |w|, because the comparison is exact.
    EXPECT_EQ(rkUnread.GetNextOrientation(),
              Matrix3d::FromAxisAngle(kW * (1.0 / dSpin), dSpin * kDt) * rkUnread.GetOrientation());
}
