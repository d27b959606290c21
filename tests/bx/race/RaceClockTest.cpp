/*
 * Checks the two calls RaceClock gets for a frame: ShapeFrameTime limits the frame and counts slow
 * ones, and Advance moves the race time unless the clock is paused.
 */
#include <gtest/gtest.h>

#include "bx/race/RaceClock.h"

namespace {

TEST(RaceClock, TimeShiftSlowsTheClock)
{
    RaceClock kClock;
    kClock.SetTimeShift(2);
    kClock.Advance(kClock.ShapeFrameTime(0.04, false));
    // A shift of 2 leaves a quarter of the frame: 0.04 s becomes 0.01 s.
    EXPECT_DOUBLE_EQ(kClock.GetRaceTime(), 0.01);
}

TEST(RaceClock, ThreeSlowFramesInARowMakeTheRaceSlow)
{
    struct Case
    {
        const char* acName;
        bool bDeveloper;
        double adFrames[4];
        bool bSlow;
    };
    // Slow means longer than 1.0 s, and a shorter frame starts the count again: 1.5, 2.0, 1.0, 1.5
    // ends with a run of one.
    const Case akCases[] = {
        {"three slow", false, {1.5, 2.0, 1.01, 0.01}, false},  // reset by the fourth
        {"three slow then check", false, {0.01, 1.5, 2.0, 1.01}, true},
        {"exactly one second resets", false, {1.5, 2.0, 1.0, 1.5}, false},
        {"developer never counts", true, {2.0, 2.0, 2.0, 2.0}, false},
    };
    for (const Case& rkCase : akCases)
    {
        RaceClock kClock;
        for (double dFrame : rkCase.adFrames)
            kClock.ShapeFrameTime(dFrame, rkCase.bDeveloper);
        EXPECT_EQ(kClock.IsSlow(), rkCase.bSlow) << rkCase.acName;
    }
}

TEST(RaceClock, DeveloperCutsLongFramesAndPauseStandsTheClock)
{
    RaceClock kClock;
    // Developer frames are cut to 0.5 s; other frames keep their length.
    EXPECT_EQ(kClock.ShapeFrameTime(2.0, true), 0.5);
    EXPECT_EQ(kClock.ShapeFrameTime(0.25, true), 0.25);
    EXPECT_EQ(kClock.ShapeFrameTime(2.0, false), 2.0);
    kClock.SetPaused(true);
    kClock.Advance(1.0);
    EXPECT_EQ(kClock.GetRaceTime(), 0.0);
    kClock.SetPaused(false);
    kClock.Advance(1.0);
    EXPECT_EQ(kClock.GetRaceTime(), 1.0);
}

}  // namespace
