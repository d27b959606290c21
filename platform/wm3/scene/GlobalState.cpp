/*
 * Supplies the run-time type that concrete render states name as parent.
 */
#include "platform/wm3/scene/GlobalState.h"

namespace Wm3 {

const Rtti GlobalState::TYPE("Wm3.GlobalState", &Object::TYPE);

const Rtti& GlobalState::GetType() const
{
    return TYPE;
}

}  // namespace Wm3
