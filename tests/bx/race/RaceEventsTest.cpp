/*
 * Checks that race events can be told apart by their run-time type through a base pointer, and
 * that a stopped event shares ownership of the ride record.
 */
#include "bx/race/RaceCheckpointEvent.h"
#include "bx/race/RaceStoppedEvent.h"

#include <gtest/gtest.h>

#include <memory>

TEST(RaceEvents, ReceiversTellTheTwoKindsApartByType)
{
    const std::unique_ptr<Wm3::Event> pkCheckpoint = std::make_unique<RaceCheckpointEvent>(2, nullptr);
    const std::unique_ptr<Wm3::Event> pkStopped = std::make_unique<RaceStoppedEvent>(nullptr, nullptr);
    EXPECT_TRUE(pkCheckpoint->IsDerived(RaceCheckpointEvent::TYPE));
    EXPECT_FALSE(pkCheckpoint->IsDerived(RaceStoppedEvent::TYPE));
    EXPECT_TRUE(pkStopped->IsDerived(RaceStoppedEvent::TYPE));
    EXPECT_FALSE(pkStopped->IsDerived(RaceCheckpointEvent::TYPE));
    // IsDerived also accepts a base type, so a test for Wm3::Event matches a stopped event too.
    EXPECT_TRUE(pkStopped->IsDerived(Wm3::Event::TYPE));
}

TEST(RaceEvents, StoppedEventKeepsTheRecordAliveUntilItIsDeleted)
{
    Wm3::Pointer<RaceData> spkRide = new RaceData(nullptr, 1, RaceData::Training, 0, false);
    auto pkEvent = std::make_unique<RaceStoppedEvent>(nullptr, spkRide);
    // One reference is the test's own and one the event's.
    EXPECT_EQ(spkRide->GetReferences(), 2);
    pkEvent.reset();
    EXPECT_EQ(spkRide->GetReferences(), 1);
}
