/*
 * Tests the arithmetic of the fixed race step: ride and checkpoint times in milliseconds, the
 * number of steps due, snapshot steps, the respawn position and the tilt of a bike onto the
 * ground. Times go in as seconds in double and come out as whole milliseconds, cut off and not
 * rounded. Most expected values depend on the step being slightly shorter than 0.015, so they sit
 * just below the round numbers. The tests share no state, and each runs its function over literal
 * inputs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "bx/race/RaceStepArithmetic.h"

namespace {

// The ride time after n steps, as the step computes it: e = (t0 + n dt) - t0.
int RideTimeAfter(double dStartTime, unsigned int uiSteps)
{
    // The sum keeps the rounding error that a nonzero start brings in. At 37.25 it is around 1e-14
    // s, far less than the 3.4e-7 s by which 1000 steps fall short of 15 s, so the result stays
    // 14999.
    const double dT = dStartTime + static_cast<double>(uiSteps) * RACE_STEP_LENGTH;
    return RideTimeMs(dT - dStartTime);
}

TEST(RaceStepArithmetic, StepIsTheWidenedSinglePrecisionValue)
{
    // This is 0.015f converted to double. A double literal 0.015 would turn 14999 into 15000 in
    // the tests below.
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
    // The time is dE plus the step length times (checkpoint - fL0) / (fL1 - fL0). Half way: 1 / 2
    // of 15 ms is 7.5, and 1499.99997 + 7.49999983 is cut to 1507. Without movement the fraction
    // counts as 0.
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

// Converting NaN or a value too large for int is undefined in C++, so these results need explicit
// handling: NaN gives 0, and a huge time stops at INT_MAX.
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
    // The result is the whole steps in the elapsed time less those taken. Since the step is a
    // little under 0.015, 0.03 holds two full steps. In the last row none are due and three are
    // taken, which must give 0 and not a wrapped unsigned difference.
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

// A snapshot step leaves 499 when divided by 500, as 4294966999 does. 4294967295 leaves 295, but
// adding 1 to it first would wrap to 0 and wrongly pass as a multiple of 500.
TEST(RaceStepArithmetic, SnapshotStepsAreThoseBeforeEachFiveHundredth)
{
    struct Case
    {
        unsigned int uiStep;
        bool bSnapshot;
    };
    // The step counter's last value does not wrap round to a snapshot.
    const Case akCases[] = {{0, false},   {1, false},   {498, false},         {499, true},
                            {500, false}, {998, false}, {999, true},          {1499, true},
                            {2000, false}, {4294966999u, true}, {4294967294u, false}, {4294967295u, false}};
    for (const Case& rkCase : akCases)
        EXPECT_EQ(IsSnapshotStep(rkCase.uiStep), rkCase.bSnapshot) << rkCase.uiStep;
}

TEST(RaceStepArithmetic, RespawnGoesThirtyBackButNotBeforeTheStart)
{
    EXPECT_EQ(RespawnLength(130.0f), 100.0f);
    // 29.5 - 30 would be negative, so the length is held at 0.
    EXPECT_EQ(RespawnLength(29.5f), 0.0f);
    EXPECT_EQ(RespawnLength(30.0f), 0.0f);
}

TEST(RaceStepArithmetic, GroundTiltTurnsTheBikesUpOntoTheNormal)
{
    // A bike heading along +z: its up (second column) tilted onto the
    // normal, a proper rotation.
    const Wm3::Vector3f kForward(0.0f, 0.0f, 1.0f);
    const float fS = std::sqrt(0.5f);
    struct Case
    {
        const char* acName;
        Wm3::Vector3f kNormal;
        Wm3::Vector3d kUp;
        Wm3::Vector3d kForward;
    };
    // Each row gives the ground normal, then where up and the heading must end. Banking turns
    // about the heading and leaves it alone; uphill tips it to (0, fS, fS). With the normal
    // straight down, up and normal define no turning axis, so the heading serves. A normal of
    // length 1.5 puts the dot product outside the arc cosine's range and must act like -1.
    const Case akCases[] = {
        {"level ground", Wm3::Vector3f(0.0f, 1.0f, 0.0f), Wm3::Vector3d(0.0, 1.0, 0.0), Wm3::Vector3d(0.0, 0.0, 1.0)},
        {"banked", Wm3::Vector3f(fS, fS, 0.0f), Wm3::Vector3d(fS, fS, 0.0), Wm3::Vector3d(0.0, 0.0, 1.0)},
        {"uphill", Wm3::Vector3f(0.0f, fS, -fS), Wm3::Vector3d(0.0, fS, -fS), Wm3::Vector3d(0.0, fS, fS)},
        // N . Y = -1: turned over by pi about the heading.
        {"facing straight down", Wm3::Vector3f(0.0f, -1.0f, 0.0f), Wm3::Vector3d(0.0, -1.0, 0.0),
         Wm3::Vector3d(0.0, 0.0, 1.0)},
        {"beyond straight down", Wm3::Vector3f(0.0f, -1.5f, 0.0f), Wm3::Vector3d(0.0, -1.0, 0.0),
         Wm3::Vector3d(0.0, 0.0, 1.0)},
        // No direction at all: no tilt.
        {"zero normal", Wm3::Vector3f(0.0f, 0.0f, 0.0f), Wm3::Vector3d(0.0, 1.0, 0.0), Wm3::Vector3d(0.0, 0.0, 1.0)},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.acName);
        const Wm3::Matrix3d kTilt = GroundTilt(rkCase.kNormal, kForward);
        const Wm3::Vector3d kUp = kTilt * Wm3::Vector3d(0.0, 1.0, 0.0);
        const Wm3::Vector3d kAhead = kTilt * Wm3::Vector3d(0.0, 0.0, 1.0);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(kUp[i], rkCase.kUp[i], 1e-6) << i;
            EXPECT_NEAR(kAhead[i], rkCase.kForward[i], 1e-6) << i;
        }
        // The triple product of the columns is the determinant. Up and heading could both match
        // while the third axis was mirrored, which would give -1.
        EXPECT_NEAR(kTilt.GetColumn(0).Dot(kTilt.GetColumn(1).Cross(kTilt.GetColumn(2))), 1.0, 1e-6);
    }
}

}  // namespace
