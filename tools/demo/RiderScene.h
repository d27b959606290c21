#pragma once

#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"

// The riders alone, "scene/bikers" (the crash rider's model): the root
// "bikers" with the riders' skeleton "bkn_c" and its mixer, and the riders
// "biker_male" and "biker_female".
Wm3::Pointer<Wm3::Node> BuildRiderScene();
