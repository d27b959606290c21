// Ride contract: the race step runs as the last pass of every physics step,
// with the step's current and next positions; stored rides depend on it.
#include "bx/race/BikePC.h"

#include "bx/race/RaceBike.h"

BikePC::BikePC(RaceBike* pkOwner, Wm3::Spatial* pkScene, Wm3::Node* pkDebugNode, Wm3::Spatial* pkCrashRiderModel,
               SystemP* pkWorld, unsigned int uiSeed, bool bBeginner)
    : BikeP(pkScene, pkDebugNode, pkCrashRiderModel, pkWorld, uiSeed, bBeginner), m_pkOwner(pkOwner)
{
}

void BikePC::PostStep(double dT, double dDt)
{
    m_pkOwner->Step(GetPosition(), GetNextPosition(), dT, dDt);
}
