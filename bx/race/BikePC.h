#pragma once

#include "bx/physics/BikeP.h"

class RaceBike;

// The bike model of a race participant: a BikeP whose last pass of every
// physics step runs its owner's race step. Built without presentation it has
// no controller, so nothing of a step reaches a display or sound.
class BikePC : public BikeP
{
public:
    // Builds the BikeP (see there); the owner is not owned.
    BikePC(RaceBike* pkOwner, Wm3::Spatial* pkScene, Wm3::Node* pkDebugNode, Wm3::Spatial* pkCrashRiderModel,
           SystemP* pkWorld, unsigned int uiSeed, bool bBeginner);

    // The owner's race step with the step's start and end positions, the
    // step's end time and its length.
    void PostStep(double dT, double dDt) override;

private:
    RaceBike* m_pkOwner;
};
