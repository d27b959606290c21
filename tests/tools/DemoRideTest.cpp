/*
 * Rides a simulated bike along each demo track's centre line by key events and checks that it
 * arrives, does not fall, keeps its front wheel on drivable ground and stays near the line. Each
 * step projects the bike onto the curve, aims at a point ahead, turns the heading error into key
 * presses, and only then advances the physics. The pressed state of the three keys lives in the
 * test's own flags, which start as released.
 */
#include "tests/tools/DemoInstallation.h"

#include "bx/physics/BikeWheelP.h"
#include "bx/physics/collision/PhysMaterial.h"
#include "bx/physics/rig/RigBike.h"
#include "bx/physics/rig/RigTrack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Steers at the centre-line point this far ahead and pedals below this speed.
constexpr float kLookAhead = 8.0f;
constexpr double kCruiseSpeed = 9.0;
constexpr unsigned int kMostSteps = 200000;  // 50 minutes of ride time

// Holds key `iKey` pressed while bWanted, through key events as a rider's.
void HoldKey(BikeP& rkBike, int iKey, bool bWanted, bool& rbHeld)
{
    // Only changes are sent, so a key wanted over many steps gives one press and later one
    // release.
    if (bWanted != rbHeld)
        rkBike.SetControl(iKey, bWanted);
    rbHeld = bWanted;
}

}  // namespace

TEST(DemoRide, EachTrackIsRiddenFromStartToFinishOnItsOwnGround)
{
    for (const DemoTrack& rkTrack : LoadDemoTracks())
    {
        SCOPED_TRACE(static_cast<const char*>(rkTrack.m_kName));
        RigTrack kTrack(rkTrack.m_spkTrackSoup, rkTrack.m_spkCurve);
        RigBike kRider(kTrack, 10.0f, 0.0, 7, {});
        BikeP& rkBike = kRider.GetBike();
        const TrackCurve& rkCurve = kTrack.GetCurve();
        // Ending 10 m early keeps the aim point, 8 m ahead, on the line: with 1000 m the finish is
        // 990 and the last aim is near 998.
        const float fFinish = rkTrack.m_spkCurve->GetLength() - 10.0f;

        bool bLeft = false, bRight = false, bPedal = false;
        float fFurthestOff = 0.0f;
        int iFalls = 0, iStepsOffGround = 0;
        unsigned int uiStep = 0;
        float fS = 0.0f;
        for (; uiStep < kMostSteps && fS < fFinish; ++uiStep)
        {
            const Wm3::Vector3d kP = rkBike.GetPosition();
            const Wm3::Vector3f kPf(kP);
            fS = rkCurve.GetLength(kPf, true);
            const Wm3::Vector3f kOn = rkCurve.GetPosition(fS);
            fFurthestOff = std::max(fFurthestOff, std::hypot(kOn.X() - kPf.X(), kOn.Z() - kPf.Z()));

            // Heading towards the point ahead; the left key turns the bike
            // towards its +x side.
            const Wm3::Vector3f kTarget = rkCurve.GetPosition(fS + kLookAhead);
            const Wm3::Vector3d kForward = rkBike.GetOrientation().GetColumn(2);
            const double dX = kTarget.X() - kP.X(), dZ = kTarget.Z() - kP.Z();
            // Signed angle from cross and dot product, so no unit lengths are needed: heading (0,
            // 1) in x and z with the target at (1, 8) gives atan2(1, 8), about 0.12, and left is
            // held. Between -0.03 and 0.03 neither key is down.
            const double dAngle = std::atan2(kForward.Z() * dX - kForward.X() * dZ, kForward.X() * dX + kForward.Z() * dZ);
            HoldKey(rkBike, BikeP::CONTROL_LEFT, dAngle > 0.03, bLeft);
            HoldKey(rkBike, BikeP::CONTROL_RIGHT, dAngle < -0.03, bRight);
            HoldKey(rkBike, BikeP::CONTROL_ACCELERATE, rkBike.GetVelocity().Length() < kCruiseSpeed, bPedal);

            kRider.Step();
            if (rkBike.CheckFall() != 0)
                ++iFalls;
            const BikeWheelP& rkWheel = *rkBike.GetFrontWheel();
            // A wheel in the air is not counted. A hit without a material is, and testing for that
            // first guards the GetDrivable call.
            if (rkWheel.IsHit() && (!rkWheel.GetMaterial() || rkWheel.GetMaterial()->GetDrivable() == 0))
                ++iStepsOffGround;
        }
        EXPECT_GE(fS, fFinish) << "stopped after " << uiStep << " steps";
        EXPECT_EQ(iFalls, 0);
        EXPECT_EQ(iStepsOffGround, 0) << "steps with the front wheel on ground that is not driven on";
        EXPECT_LT(fFurthestOff, 4.0f) << "the road is 8 m wide";
    }
}
