// Ride contract: the order and precision of every operation here is fixed.
#include "bx/race/RaceStepArithmetic.h"

#include <cmath>

#include "base/core/FloatToInt.h"

int CountLockSteps(double dRaceTime, double dStartTime, double dStepLength, unsigned int uiStepCount)
{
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
    return (static_cast<unsigned long long>(uiStepCount) + 1) % RACE_SNAPSHOT_INTERVAL == 0;
}

int CheckpointTimeMs(int iCheckpoint, float fL0, float fL1, double dStepLength, double dElapsed)
{
    const float fSpan = fL1 - fL0;
    double dFraction = 0.0;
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
