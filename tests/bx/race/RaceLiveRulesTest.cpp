// The live race's rules that need no track: which training ride is the
// better one, who wins the result page, the ranking rows, the average speed
// and the ghost modes.
#include "bx/race/RaceLiveMode.h"
#include "bx/race/StateRaceLiveFinished.h"
#include "bx/race/StateRaceLiveGetGhost.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

TEST(RaceLiveRules, ABetterTrainingRidePassesMoreCheckpointsOrAsManySooner)
{
    struct Case
    {
        int oldCount, oldLast, newCount, newLast;
        bool better;
    };
    const Case cases[] = {
        {0, 0, 0, 0, true},          // nothing stored: anything is stored
        {0, 0, 3, 50000, true},
        {3, 50000, 4, 90000, true},  // more checkpoints win, however slow
        {4, 90000, 3, 10000, false}, // fewer never do
        {4, 90000, 4, 89999, true},
        {4, 90000, 4, 90000, false}, // a tie keeps the stored ride
        {4, 90000, 4, 90001, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaceLiveMode::IsBetterTrainingRide(c.oldCount, c.oldLast, c.newCount, c.newLast), c.better)
            << c.oldCount << " " << c.oldLast << " -> " << c.newCount << " " << c.newLast;
}

TEST(RaceLiveRules, TheGhostWinsATieAndLosesWithoutAFinish)
{
    EXPECT_TRUE(StateRaceLiveFinished::GhostWins(60000, 60000));
    EXPECT_TRUE(StateRaceLiveFinished::GhostWins(60001, 60000));
    EXPECT_FALSE(StateRaceLiveFinished::GhostWins(59999, 60000));
    EXPECT_FALSE(StateRaceLiveFinished::GhostWins(60000, 0));
}

TEST(RaceLiveRules, RankingRowsLeaveOneEmptyRowWhereTheRanksJump)
{
    struct Case
    {
        std::vector<int> ranks;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {{1, 2, 3, 57, 58}, {0, 1, 2, 4, 5}},
        {{5, 6}, {1, 2}},
        {{}, {}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StateRaceLiveFinished::RankingRows(c.ranks), c.rows);
}

TEST(RaceLiveRules, TheAverageSpeedIsKilometresPerHourOfTheWholeRide)
{
    struct Case
    {
        int metres, ms, kmh;
    };
    const Case cases[] = {
        {1000, 3600000, 1}, {1440, 144000, 36}, {100, 7000, 51}, {100, 0, 0}, {0, 5000, 0}, {2000000000, 1000, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StateRaceLiveFinished::AverageSpeed(c.metres, c.ms), c.kmh) << c.metres << " m in " << c.ms;
}

TEST(RaceLiveRules, TheGhostModesCycleThroughOneToFive)
{
    EXPECT_EQ(StateRaceLiveGetGhost::NextGhostMode(0, 1), 1);
    EXPECT_EQ(StateRaceLiveGetGhost::NextGhostMode(0, -1), 5);
    EXPECT_EQ(StateRaceLiveGetGhost::NextGhostMode(5, 1), 1);
    EXPECT_EQ(StateRaceLiveGetGhost::NextGhostMode(1, -1), 5);
    EXPECT_EQ(StateRaceLiveGetGhost::NextGhostMode(3, 1), 4);
}

}  // namespace
