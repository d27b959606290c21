/*
 * Stores a mouse position and links its type to Event in the Rtti chain.
 */
#include "platform/arbor/event/MouseEvent.h"

namespace Wm3 {

const Rtti MouseEvent::TYPE("Wm3.MouseEvent", &Event::TYPE);

MouseEvent::MouseEvent(int iX, int iY) : m_iX(iX), m_iY(iY)
{
}

const Rtti& MouseEvent::GetType() const
{
    return TYPE;
}

}  // namespace Wm3
