#pragma once

#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"

// The bike with both riders, "scene/bike", as modelled (before the game
// rearranges it). Direct children of the root "bike_scene":
//   "bike"        the bike's skeleton (Skeletons.h) with its mixer; under it
//                 the fork with "bike_front_wheel", the swing arm
//                 "bike_bottom_2" with "bike_back_wheel", and the crank with
//                 the pedal holders "bike_pedal_r", "bike_pedal_l" and
//                 "bike_crankset_mesh";
//   "bkn_c"       the riders' skeleton with its mixer;
//   "biker_male", "biker_female"   the riders (RiderModels.h);
//   "biker_shadow"  a group whose first child holds "biker_shadowShape";
//   "bike_shadow"   holding "bike_shadowShape" and "bike_wheel_shadowShape";
//   "bike_main_mesh" holding the frame "bike_main_meshShape";
//   "bike_wheel", "bike_pedal"  the one modelled wheel and pedal, about
//                 their own centres;
//   "bike_alpha_and_cull_group"  the see-through reflectors;
//   "bike_collisionbox_mesh"  the hull's box;
//   "persp", "top", "front", "side"  the modelling cameras;
//   "cam_guiShape"  the camera of the menus' rider preview;
//   the sound nodes of BikeSounds.h ("ground_offroad_node", ...), each with
//   a 3D channel of its sample.
Wm3::Pointer<Wm3::Node> BuildBikeScene();

