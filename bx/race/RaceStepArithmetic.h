#pragma once

#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Vector3.h"

// The arithmetic of the race step and the lock-step clock. These numbers are
// part of the ride contract: stored rides are re-simulated and their times
// compared to the millisecond, so the order and precision of each operation
// below must stay exactly as written.

// The race's physics step: the single-precision 0.015 widened
// (0.014999999664723873).
constexpr double RACE_STEP_LENGTH = static_cast<double>(0.015f);

// Steps between replay-check snapshots.
constexpr unsigned int RACE_SNAPSHOT_INTERVAL = 500;

// Steps a bike needs to reach the race time: trunc((race time - t0) / dt)
// minus the steps it has taken, truncated toward zero. Never below 0 (a bike
// ahead of the clock waits).
int CountLockSteps(double dRaceTime, double dStartTime, double dStepLength, unsigned int uiStepCount);

// The ride time in milliseconds of an elapsed time e in seconds: trunc(e x
// 1000).
int RideTimeMs(double dElapsed);

// Whether the step with counter n (raised before the step) writes a
// snapshot: n + 1 is a multiple of 500.
bool IsSnapshotStep(unsigned int uiStepCount);

// The time of passing a checkpoint at curve length C in a step from curve
// length L0 to L1 of length dt that ends at ride time e:
// trunc((((C - L0) x dt) / (L1 - L0) + e) x 1000). The differences are
// single precision, the rest double. The fraction is added to the end of the
// step, so the time lies up to a step after the crossing; stored rides were
// timed this way. A step with L1 = L0 adds fraction 0.
int CheckpointTimeMs(int iCheckpoint, float fL0, float fL1, double dStepLength, double dElapsed);

// The curve length a fallen bike is put back at: 30 units before the flat
// curve length of its fall, never below 0.
float RespawnLength(float fFallLength);

// The rotation that tilts a respawned bike onto ground of normal N: by
// acos(N . Y) about the unit axis Y x N (Y = (0, 1, 0)), 0 from N . Y >= 1 on
// and pi from N . Y <= -1 on. The dot product, the angle and the axis are
// single precision, the rotation matrix double. Ground facing straight down
// (pi, with no axis) turns the bike over about its heading (the unit
// forward); any other normal without an axis (a zero normal) tilts nothing.
Wm3::Matrix3d GroundTilt(const Wm3::Vector3f& rkNormal, const Wm3::Vector3f& rkForward);
