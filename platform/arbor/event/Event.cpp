/*
 * Defines the root of the events' run-time types, without a parent.
 */
#include "platform/arbor/event/Event.h"

namespace Wm3 {

const Rtti Event::TYPE("Wm3.Event", nullptr);

Event::~Event() = default;

const Rtti& Event::GetType() const
{
    return TYPE;
}

}  // namespace Wm3
