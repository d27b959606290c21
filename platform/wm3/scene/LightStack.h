#pragma once

#include <vector>

namespace Wm3 {

class Light;

// The lights met on the way down from the root during a render-state
// update, the root's first.
using LightStack = std::vector<Light*>;

}  // namespace Wm3
