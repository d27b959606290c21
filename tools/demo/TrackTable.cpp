/*
 * Holds the demo tracks as plain data: identity, sky, checkpoint count and the ordered stretches
 * from which TrackLayout computes the shape.
 */
#include "tools/demo/TrackTable.h"

namespace {

// Short names keep the rows below readable; walls have none, as no stretch is surfaced with them.
constexpr Surface STREET = Surface::STREET;
constexpr Surface GRASS = Surface::GRASS;
constexpr Surface TRAIL = Surface::TRAIL;
constexpr Surface WOOD = Surface::WOOD;

}  // namespace

// The table is built on the first call and lives until the program ends, so a TrackLayout may keep
// a reference to one of its rows. A row without a kicker height gets 0, which gives it neither
// ramp nor drop. Each kicker here sits between two straight stretches, so riders take off and land
// without turning.
const std::vector<TrackDescription>& GetDemoTracks()
{
    // {length, turn, grade, surface[, kicker height]}
    static const std::vector<TrackDescription> s_kTracks{
        {1, "forest", "scene/sky_day", 5,
         {
             {120, 0, 0.0f, STREET},
             {150, 60, -0.04f, STREET},
             {100, 0, -0.06f, TRAIL},
             {10, 0, -0.02f, WOOD, 0.6f},
             {90, 0, -0.03f, TRAIL},
             {200, -90, -0.05f, GRASS},
             {150, 0, 0.03f, TRAIL},
             {180, 70, 0.0f, STREET},
             {160, -40, -0.04f, GRASS},
             {150, 0, -0.02f, TRAIL},
             {130, 30, 0.0f, STREET},
         }},
        {2, "valley", "scene/sky_dusk", 6,
         {
             {100, 0, 0.0f, STREET},
             {220, -80, 0.03f, STREET},
             {180, 0, 0.05f, TRAIL},
             {200, 100, 0.02f, GRASS},
             {140, 0, -0.02f, STREET},
             {10, 0, -0.02f, WOOD, 0.5f},
             {120, 0, -0.06f, TRAIL},
             {250, -120, -0.04f, GRASS},
             {200, 0, -0.02f, TRAIL},
             {220, 90, 0.0f, STREET},
             {160, 0, 0.04f, GRASS},
             {200, -60, -0.03f, TRAIL},
             {150, 0, 0.0f, STREET},
         }},
        {3, "quarry", "scene/sky_day", 4,
         {
             {80, 0, 0.0f, TRAIL},
             {160, 90, -0.05f, TRAIL},
             {120, 0, -0.03f, GRASS},
             {10, 0, 0.0f, WOOD, 0.7f},
             {100, 0, -0.04f, STREET},
             {180, -100, 0.02f, GRASS},
             {140, 0, 0.04f, TRAIL},
             {160, 70, 0.0f, STREET},
             {120, 0, -0.02f, TRAIL},
         }},
    };
    return s_kTracks;
}
