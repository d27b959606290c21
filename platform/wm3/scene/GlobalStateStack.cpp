/*
 * Stores plain pointers without owning them, so a state must outlive its stay here; Push needs a
 * non-null state, as it asks the state for its type.
 */
#include "platform/wm3/scene/GlobalStateStack.h"

namespace Wm3 {

void GlobalStateStack::Push(GlobalState* pkState)
{
    m_akStack[pkState->GetStateType()].push_back(pkState);
}

void GlobalStateStack::Pop(GlobalState::StateType eType)
{
    if (!m_akStack[eType].empty())
        m_akStack[eType].pop_back();
}

GlobalState* GlobalStateStack::GetTop(GlobalState::StateType eType) const
{
    return m_akStack[eType].empty() ? nullptr : m_akStack[eType].back();
}

}  // namespace Wm3
