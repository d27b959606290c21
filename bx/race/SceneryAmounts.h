#pragma once

// How much scenery an effects level gets: the two vegetation grids' density
// (0: no grid; grid A reaches half the view distance, grid B a fifth), the
// eco systems' population between their minimum and maximum count, the dust
// particles and whether the track meshes may be textured with the overlay
// combine.
struct SceneryAmounts
{
    int m_iDensityA = 0;
    int m_iDensityB = 0;
    // True at any level above 0: the vegetation root and the eco systems
    // exist (populated with Population, which may be 0).
    bool m_bVegetation = false;
    int m_iParticles = 0;
    bool m_bFancyTexturing = false;

    // The table of the levels 0 to 3; every other level above 0 gets the
    // vegetation root and empty eco systems, nothing else.
    static SceneryAmounts Of(int iEffectsLevel);
    // The eco population of the level: level 1 (min + max) / 2 (truncated),
    // level 2 the maximum, level 3 the minimum, any other 0.
    static int Population(int iEffectsLevel, int iMinimum, int iMaximum);
};
