#include <gtest/gtest.h>

#include "bx/physics/rig/CourseRide.h"
#include "tests/bx/physics/PhysicsTestSupport.h"

namespace {

// SHA-256 over the 36-byte snapshots after each of the course ride's steps.
// Every build of the game must reproduce it: a change here is a change of
// the ride contract and invalidates stored rides.
const char* const kGoldenDigest = "7f69c7f20b20688a3d6e53b89f659709d881b7c2a217f966c40cb7e3f9209253";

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
