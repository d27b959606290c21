#include <gtest/gtest.h>

#include "bx/physics/rig/CourseRide.h"
#include "tests/bx/physics/PhysicsTestSupport.h"

namespace {

// SHA-256 over the 36-byte snapshots after each of the course ride's steps.
// Every build of the game must reproduce it: a change here is a change of
// the ride contract and invalidates stored rides.
const char* const kGoldenDigest = "4d387851fbc9575ac654e6a3e96e4977be7183fce7ba72eb45f7763fad69e79a";

}  // namespace

TEST(GoldenRide, CourseRideSnapshotsMatchTheFrozenDigest)
{
    RigTrack kTrack(RigTrack::Course());
    RigBike kBike(kTrack, CourseRide::START, CourseRide::DROP, CourseRide::SEED, CourseRide::GetControls());
    const std::string kDigest = RideDigest(kBike, CourseRide::STEPS);
    EXPECT_EQ(kDigest, kGoldenDigest);

    RigBike kAgain(kTrack, CourseRide::START, CourseRide::DROP, CourseRide::SEED, CourseRide::GetControls());
    EXPECT_EQ(RideDigest(kAgain, CourseRide::STEPS), kDigest);
}
