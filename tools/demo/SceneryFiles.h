#pragma once

#include "tools/demo/DemoFiles.h"

// The smaller scenes the game loads besides tracks and bikes:
//   "scene/sky_day", "scene/sky_dusk"   sky boxes (a cube seen from inside);
//   "scene/veg"          object 0 holds "reproot", the vegetation prototypes;
//   "scene/eco_shrubs"   the eco systems' shrub model;
//   "scene/extra_bike_collissionbox"   the bike's hull box on its own;
//   "gui/loading"        the loading emblem, its twelve frames
//                        "loading_ani_0_shape" .. "loading_ani_11_shape".
bool AddSceneryFiles(DemoFiles& rkFiles);
