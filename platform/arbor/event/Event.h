#pragma once

#include "platform/wm3/object/Rtti.h"

namespace Wm3 {

// Base of everything the engine hands to the application's HandleEvent:
// input, answers of the game server, and the events the game posts itself.
// Receivers tell the kinds apart by run-time type (IsDerived).
class Event
{
public:
    static const Rtti TYPE;

    virtual ~Event();

    virtual const Rtti& GetType() const;
    bool IsExactly(const Rtti& rkType) const { return GetType().IsExactly(rkType); }
    bool IsDerived(const Rtti& rkType) const { return GetType().IsDerived(rkType); }

protected:
    Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
};

}  // namespace Wm3
