/*
 * Moves the typed text into an event whose Rtti parent is Event itself.
 */
#include "platform/arbor/event/TextEvent.h"

#include <utility>

namespace Wm3 {

const Rtti TextEvent::TYPE("Wm3.TextEvent", &Event::TYPE);

TextEvent::TextEvent(std::u16string kText) : m_kText(std::move(kText))
{
}

const Rtti& TextEvent::GetType() const
{
    return TYPE;
}

}  // namespace Wm3
