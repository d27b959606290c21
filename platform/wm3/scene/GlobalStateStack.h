#pragma once

#include <vector>

#include "platform/wm3/scene/GlobalState.h"

namespace Wm3 {

// The global states met on the way down from the root during a render-state
// update: one stack per state type, the nearest state on top.
class GlobalStateStack
{
public:
    void Push(GlobalState* pkState);
    // Pops the top state of the type (nothing when that stack is empty).
    void Pop(GlobalState::StateType eType);
    // The nearest state of the type, or null.
    GlobalState* GetTop(GlobalState::StateType eType) const;

private:
    std::vector<GlobalState*> m_akStack[GlobalState::MAX_STATE];
};

}  // namespace Wm3
