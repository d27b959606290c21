// Ride contract: the order and precision of every operation here is fixed.
#include "bx/race/RaceStepArithmetic.h"

#include <cmath>

#include "base/core/FloatToInt.h"
#include "platform/wm3/math/Math.h"

int CountLockSteps(double dRaceTime, double dStartTime, double dStepLength, unsigned int uiStepCount)
{
    // The quotient is truncated before the steps taken are subtracted: race time 1.0, start 0 and
    // the 0.015 step give 66.67, so 66, and with 60 steps taken 6 remain. The 64-bit subtraction
    // lets the result go below 0 although the counter is unsigned.
    const long long llTarget = FloatToInt(std::trunc((dRaceTime - dStartTime) / dStepLength));
    const long long llNeeded = llTarget - static_cast<long long>(uiStepCount);
    return llNeeded > 0 ? static_cast<int>(llNeeded) : 0;
}

int RideTimeMs(double dElapsed)
{
    return FloatToInt(dElapsed * 1000.0);
}

bool IsSnapshotStep(unsigned int uiStepCount)
{
    // Widened before the addition, because the largest 32-bit counter plus 1 would wrap to 0 and
    // pass as a multiple.
    return (static_cast<unsigned long long>(uiStepCount) + 1) % RACE_SNAPSHOT_INTERVAL == 0;
}

int CheckpointTimeMs(int iCheckpoint, float fL0, float fL1, double dStepLength, double dElapsed)
{
    const float fSpan = fL1 - fL0;
    double dFraction = 0.0;
    // Guards the division when the bike has not moved along the curve. For checkpoint 10, lengths
    // 9.5 to 10.5 and end time 2.0 the fraction is about 0.0075 s, so the result is 2007.
    if (fSpan != 0.0f)
        dFraction = (static_cast<double>(static_cast<float>(iCheckpoint) - fL0) * dStepLength) /
                    static_cast<double>(fSpan);
    return FloatToInt((dFraction + dElapsed) * 1000.0);
}

float RespawnLength(float fFallLength)
{
    double dLength = static_cast<double>(fFallLength) - 30.0;
    if (dLength < 0.0)
        dLength = 0.0;
    return static_cast<float>(dLength);
}

Wm3::Matrix3d GroundTilt(const Wm3::Vector3f& rkNormal, const Wm3::Vector3f& rkForward)
{
    const Wm3::Vector3f kY(0.0f, 1.0f, 0.0f);
    const float fDot = rkNormal.Dot(kY);
    float fAngle = 0.0f;
    // Rounding can take the dot product slightly past -1 or 1, where ACos has no value; from 1 on
    // the angle keeps its 0.
    if (fDot <= -1.0f)
        fAngle = Wm3::Mathf::PI;
    else if (fDot < 1.0f)
        fAngle = Wm3::Mathf::ACos(fDot);
    Wm3::Vector3f kAxis = kY.Cross(rkNormal);
    if (kAxis.Normalize() == 0.0f)
    {
        // The exact comparison works because the branch above stored this same constant. A zero
        // normal arrives here with a dot product of 0 and a quarter turn, which has to be reset
        // for want of an axis.
        if (fAngle == Wm3::Mathf::PI)
            kAxis = rkForward;
        else
            fAngle = 0.0f;
    }
    return Wm3::Matrix3d::FromAxisAngle(Wm3::Vector3d(kAxis.X(), kAxis.Y(), kAxis.Z()), static_cast<double>(fAngle));
}
