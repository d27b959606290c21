/*
 * Simulates whole rides on test tracks and checks their physical outcome: settling, slowing by
 * drag, rolling downhill and repeatability. RigTrack holds the ground and collision world, and
 * RigBike steps a bike through it with controls scheduled by step number. The first tests compare
 * positions and speeds with bounds derived from the forces. The last two reduce a ride to a digest
 * and demand equality, so the slightest influence from another bike or an earlier ride shows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bx/physics/RiderP.h"
#include "bx/physics/BikeWheelP.h"
#include "bx/physics/RigidBodyP.h"
#include "bx/physics/rig/CourseRide.h"
#include "tests/bx/physics/PhysicsTestSupport.h"

namespace {

using Wm3::Vector3d;

void StepMany(RigBike& rkBike, int iSteps)
{
    for (int i = 0; i < iSteps; ++i)
        rkBike.Step();
}

// The length has no sign, so tests that need a direction read a velocity component instead.
double Speed(RigBike& rkBike)
{
    return rkBike.GetBike().GetVelocity().Length();
}

}  // namespace

TEST(BikeRide, DroppedOnFlatGroundItSettlesOnItsWheelsUpright)
{
    RigTrack kTrack(RigTrack::Flat(STREET));
    RigBike kBike(kTrack, 10.0f, 1.0, 0, {});
    StepMany(kBike, 500);
    // Taken after 500 steps, so that the drift over the next 100 can be told from the settling
    // itself.
    const Vector3d kSettled = kBike.GetBike().GetPosition();
    StepMany(kBike, 100);

    BikeP& rkBike = kBike.GetBike();
    EXPECT_LT(Speed(kBike), 1e-3);
    EXPECT_LT((rkBike.GetPosition() - kSettled).Length(), 1e-4);
    // Column 1 is the body's up axis, and its y part is the cosine of the tilt: 0.999 allows about
    // 2.6 degrees.
    EXPECT_GT(rkBike.GetMainBody()->GetOrientation().GetColumn(1).Y(), 0.999);
    for (BikeWheelP* pkWheel : {rkBike.GetFrontWheel(), rkBike.GetRearWheel()})
    {
        EXPECT_TRUE(pkWheel->IsHit());
        EXPECT_FALSE(pkWheel->IsBottomed());
        EXPECT_LT(pkWheel->GetSpringLength(), pkWheel->GetRestLength());
    }
    // The rear mount is nearer the body's centre, so it carries more.
    EXPECT_LT(rkBike.GetRearWheel()->GetSpringLength(), rkBike.GetFrontWheel()->GetSpringLength());
    // Its rider's body stays inactive and still.
    EXPECT_FALSE(rkBike.GetRider()->IsActive());
    EXPECT_EQ(rkBike.GetRider()->GetVelocity(), Vector3d());
}

TEST(BikeRide, PushedForwardItRollsOnAndSlowsByItsDrags)
{
    struct Case
    {
        int m_iMaterial;
        double m_dMinimumLoss;
        double m_dMaximumLoss;
    };
    // Over 1000 steps from 8 m/s, ds/step = -k s^2 gives 1/s = 1/8 + 1000 k.
    // Street: only the body's linear drag, k = 0.006 dt / 90 = 1e-6, a loss
    // of about 0.063. Off-road: rolling drag 0.05 at both wheels in three
    // sub-passes as well, k = 5.1e-5, a loss of about 2.3.
    const std::vector<Case> kCases = {{STREET, 0.05, 0.08}, {OFFROAD, 2.0, 2.6}};
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_iMaterial);
        RigTrack::Shape kShape = RigTrack::Flat(rkCase.m_iMaterial);
        // After the push the bike covers up to 8 * 0.015 * 1000 = 120 m, and the ground has to
        // reach further than that.
        kShape.m_fLength = 400.0f;
        RigTrack kTrack(kShape);
        RigBike kBike(kTrack, 10.0f, 0.0, 0, {RigControl::Push(300, 8.0)});
        // The push is scheduled for step 300, counted from 0, so it takes 301 steps to include it.
        // The steps before it let the bike settle.
        StepMany(kBike, 301);
        const double dStart = Speed(kBike);
        EXPECT_NEAR(dStart, 8.0, 0.01);
        double dPrevious = dStart;
        double dPreviousZ = kBike.GetBike().GetPosition().Z();
        // 20 blocks of 50 are the 1000 steps from which the loss bounds were derived, so a change
        // to either count needs new bounds.
        for (int i = 0; i < 20; ++i)
        {
            StepMany(kBike, 50);
            EXPECT_LT(Speed(kBike), dPrevious);
            EXPECT_GT(kBike.GetBike().GetPosition().Z(), dPreviousZ);
            dPrevious = Speed(kBike);
            dPreviousZ = kBike.GetBike().GetPosition().Z();
        }
        EXPECT_GT(dStart - dPrevious, rkCase.m_dMinimumLoss);
        EXPECT_LT(dStart - dPrevious, rkCase.m_dMaximumLoss);
        EXPECT_LT(kBike.GetBike().GetVelocity().X(), 1e-6);
    }
}

TEST(BikeRide, OnASlopeItRollsDownhill)
{
    for (float fGradient : {0.1f, -0.1f})
    {
        SCOPED_TRACE(fGradient);
        RigTrack kTrack(RigTrack::Slope(fGradient, STREET));
        RigBike kBike(kTrack, 100.0f, 0.0, 0, {});
        const double dHeight = kBike.GetBike().GetPosition().Y();
        StepMany(kBike, 400);
        const double dForward = kBike.GetBike().GetVelocity().Z();
        // A positive gradient falls towards +z, so the forward speed must have the gradient's sign
        // in both cases.
        EXPECT_GT(dForward * fGradient, 0.0);
        // The square tests for more than 2 m/s in either direction.
        EXPECT_GT(dForward * dForward, 4.0);
        EXPECT_LT(kBike.GetBike().GetPosition().Y(), dHeight - 1.0);
    }
}

TEST(BikeRide, ABikesPathDoesNotDependOnOtherBikesInTheSameWorld)
{
    // Both rides must run the same number of steps, or their digests could not be equal.
    constexpr unsigned int uiSteps = 1500;
    std::string kAlone;
    {
        RigTrack kTrack(RigTrack::Course());
        RigBike kBike(kTrack, CourseRide::START, CourseRide::DROP, CourseRide::SEED, CourseRide::GetControls());
        kAlone = RideDigest(kBike, uiSteps);
    }
    // A second bike on the same spot with other input, stepped in lock-step
    // before and after the first one.
    for (bool bOtherFirst : {false, true})
    {
        SCOPED_TRACE(bOtherFirst);
        RigTrack kTrack(RigTrack::Course());
        RigBike kBike(kTrack, CourseRide::START, CourseRide::DROP, CourseRide::SEED, CourseRide::GetControls());
        RigBike kOther(kTrack, CourseRide::START, 0.2, 99,
                       {RigControl::Push(50, 9.0), RigControl::Press(300, BikeP::CONTROL_LEFT)});
        // The digest is built by hand here because RideDigest steps a single bike, while these two
        // must alternate.
        SnapshotDigest kDigest;
        for (unsigned int i = 0; i < uiSteps; ++i)
        {
            if (bOtherFirst)
                kOther.Step();
            kBike.Step();
            if (!bOtherFirst)
                kOther.Step();
            // Added after both bikes have stepped, so a change that the other bike's step made to
            // this one would show too.
            kDigest.Add(kBike.GetBike());
        }
        EXPECT_EQ(kDigest.Finish(), kAlone);
    }
}

TEST(BikeRide, ARideLeavesTheTracksCollisionWorldAsItFoundIt)
{
    RigTrack kTrack(RigTrack::Flat(STREET));
    // The first bike lives only in the block below. Anything it left behind in the shared
    // collision world would alter the second, identically set up ride and so its digest.
    std::string kFirst;
    {
        RigBike kBike(kTrack, 10.0f, 0.5, 0, {RigControl::Push(100, 3.0)});
        kFirst = RideDigest(kBike, 300);
    }
    kTrack.GetWorld().Step();
    RigBike kAgain(kTrack, 10.0f, 0.5, 0, {RigControl::Push(100, 3.0)});
    EXPECT_EQ(RideDigest(kAgain, 300), kFirst);
}
