/*
 * Maps an effects level to fixed scenery amounts. The levels are not in order of quantity: of 1 to
 * 3, level 2 gives the most and level 3 the least.
 */
#include "bx/race/SceneryAmounts.h"

SceneryAmounts SceneryAmounts::Of(int iEffectsLevel)
{
    SceneryAmounts kAmounts;
    if (iEffectsLevel <= 0)
        return kAmounts;
    kAmounts.m_bVegetation = true;
    kAmounts.m_bFancyTexturing = true;
    switch (iEffectsLevel)
    {
    case 1:
        kAmounts.m_iDensityA = 1;
        kAmounts.m_iDensityB = 1;
        kAmounts.m_iParticles = 500;
        break;
    case 2:
        kAmounts.m_iDensityA = 2;
        kAmounts.m_iDensityB = 3;
        kAmounts.m_iParticles = 1000;
        break;
    case 3:
        // Density A keeps its default of 0, so this level has only the shorter-reaching grid B.
        kAmounts.m_iDensityB = 1;
        kAmounts.m_iParticles = 400;
        break;
    default:
        break;
    }
    return kAmounts;
}

int SceneryAmounts::Population(int iEffectsLevel, int iMinimum, int iMaximum)
{
    switch (iEffectsLevel)
    {
    case 1:
        // Integer division: 3 and 8 give 5.
        return (iMinimum + iMaximum) / 2;
    case 2:
        return iMaximum;
    case 3:
        return iMinimum;
    default:
        return 0;
    }
}
