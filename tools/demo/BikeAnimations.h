#pragma once

#include "tools/demo/DemoFiles.h"

// The bike's and the riders' animation files "scene/ani_<name>", each one
// animation named "ani_<name>" over the bones of Skeletons.h:
//   bike: "bike_crank" (one turn of the crank), "bike_steer1" .. "3" (the
//   fork turned left, straight, right), "bike_sus1" and "bike_sus2" (front
//   and rear suspension from extended to compressed), "bike_leftright" (the
//   sway while pedalling), "bike_menu" (a turn on the spot);
//   riders: "biker_up1" .. "3", "biker_down1" .. "3", "biker_back1" .. "3"
//   (standing, seated and leaning back, each leaning left, centred, right,
//   with the legs pedalling), "biker_menu" (idle), "biker_crash1" (tumbling,
//   looped) and "biker_crash2" (lying on the ground).
// The animations played at the pedal phase last as long as one crank turn,
// and the suspension animations one second, so that their start offsets
// (phase, or duration times compression) stay within them.
bool AddBikeAnimations(DemoFiles& rkFiles);
