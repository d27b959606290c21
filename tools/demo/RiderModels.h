#pragma once

#include "platform/wm3/scene/Node.h"

// The riders' skeleton (root bone "bkn_c" with the mixer "biker_mixer") and
// the two riders as they sit on the bike, in the bike's frame, attached to
// the root in that order: the node "biker_male" holding the mesh
// "biker_maleShape", and "biker_female" holding "biker_femaleShape", each
// with a material state of its colours and skinned to the skeleton (torso,
// head, arms and legs each on its bone), so that the riders follow the
// skeleton's animations.
void AttachRiders(Wm3::Node& rkRoot);
