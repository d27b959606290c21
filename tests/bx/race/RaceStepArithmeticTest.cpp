#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "bx/race/RaceStepArithmetic.h"

namespace {

// The ride time after n steps, as the step computes it: e = (t0 + n dt) - t0.
int RideTimeAfter(double dStartTime, unsigned int uiSteps)
{
    const double dT = dStartTime + static_cast<double>(uiSteps) * RACE_STEP_LENGTH;
    return RideTimeMs(dT - dStartTime);
}

TEST(RaceStepArithmetic, StepIsTheWidenedSinglePrecisionValue)
{
    EXPECT_EQ(RACE_STEP_LENGTH, 0.014999999664723873);
}

TEST(RaceStepArithmetic, RideTimeTruncatesTheEndOfTheStep)
{
    struct Case
    {
        double dStartTime;
        unsigned int uiSteps;
        int iExpected;
    };
    const Case akCases[] = {
        {0.0, 1000, 14999}, {0.0, 1, 14}, {0.0, 0, 0}, {0.0, 6000, 89999}, {37.25, 1000, 14999},
    };
    for (const Case& rkCase : akCases)
        EXPECT_EQ(RideTimeAfter(rkCase.dStartTime, rkCase.uiSteps), rkCase.iExpected)
            << rkCase.dStartTime << " + " << rkCase.uiSteps << " steps";
}

TEST(RaceStepArithmetic, CheckpointTimeAddsTheStepFractionToTheEndOfTheStep)
{
    const double dE = 100.0 * RACE_STEP_LENGTH;  // 1499.99996... ms
    struct Case
    {
        const char* acName;
        int iCheckpoint;
        float fL0;
        float fL1;
        int iExpected;
    };
    const Case akCases[] = {
        // Crossed exactly at the end of the step: fraction 1, e + dt.
        {"at step end", 100, 99.5f, 100.0f, 1514},
        // Crossed exactly at the start: fraction 0, e.
        {"at step start", 100, 100.0f, 100.5f, 1499},
        {"half way", 100, 99.0f, 101.0f, 1507},
        // A step that does not move along the curve divides by nothing.
        {"zero length step", 100, 100.0f, 100.0f, 1499},
    };
    for (const Case& rkCase : akCases)
        EXPECT_EQ(CheckpointTimeMs(rkCase.iCheckpoint, rkCase.fL0, rkCase.fL1, RACE_STEP_LENGTH, dE),
                  rkCase.iExpected)
            << rkCase.acName;
}

TEST(RaceStepArithmetic, CheckpointTimeOfNonFiniteInputIsDefined)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(CheckpointTimeMs(100, fNaN, 101.0f, RACE_STEP_LENGTH, 1.0), 0);
    EXPECT_EQ(CheckpointTimeMs(100, 99.0f, 101.0f, RACE_STEP_LENGTH, 1e300), INT_MAX);
}

TEST(RaceStepArithmetic, LockStepsFollowTheClockAcrossFrames)
{
    struct Case
    {
        double dStartTime;
        double dRaceTime;
        unsigned int uiTaken;
        int iExpected;
    };
    const Case akCases[] = {
        {0.0, 0.03, 0, 2},   {0.0, 0.04, 2, 0}, {5.0, 5.03, 0, 2}, {5.0, 5.04, 2, 0},
        {0.0, 15.0, 0, 1000}, {0.0, 0.0, 0, 0},   // a bike ahead of the clock waits
        {0.0, 0.01, 3, 0},
    };
    for (const Case& rkCase : akCases)
        EXPECT_EQ(CountLockSteps(rkCase.dRaceTime, rkCase.dStartTime, RACE_STEP_LENGTH, rkCase.uiTaken),
                  rkCase.iExpected)
            << rkCase.dStartTime << " " << rkCase.dRaceTime << " " << rkCase.uiTaken;
}

TEST(RaceStepArithmetic, SnapshotCadenceCountsTheStepsBeforeEachHundredth)
{
    struct Case
    {
        unsigned int uiSteps;
        int iSnapshots;
    };
    const Case akCases[] = {{498, 0}, {499, 1}, {500, 1}, {998, 1}, {999, 2}};
    for (const Case& rkCase : akCases)
    {
        int iSnapshots = 0;
        // The counter is raised before each step: the k-th step has n = k.
        for (unsigned int n = 1; n <= rkCase.uiSteps; ++n)
            iSnapshots += IsSnapshotStep(n) ? 1 : 0;
        EXPECT_EQ(iSnapshots, rkCase.iSnapshots) << rkCase.uiSteps << " steps";
    }
}

TEST(RaceStepArithmetic, RespawnGoesThirtyBackButNotBeforeTheStart)
{
    EXPECT_EQ(RespawnLength(130.0f), 100.0f);
    EXPECT_EQ(RespawnLength(29.5f), 0.0f);
    EXPECT_EQ(RespawnLength(30.0f), 0.0f);
}

}  // namespace
