#pragma once

#include "platform/wm3/scene/Node.h"

// The two riders as they sit on the bike, in the bike's frame: the node
// "biker_male" holding the mesh "biker_maleShape", and "biker_female"
// holding "biker_femaleShape", each with a material state of its colours.
Wm3::Node* BuildRider(bool bFemale);
