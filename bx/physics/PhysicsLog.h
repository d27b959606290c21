#pragma once

#include "base/log/LogCategory.h"

// The log category "physics" (level 2, information) of the bike physics and
// the race step; made during static initialisation.
const Wm3::LogCategory& GetPhysicsLog();
