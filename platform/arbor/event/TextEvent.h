#pragma once

#include "platform/arbor/event/Event.h"

#include <string>

namespace Wm3 {

// Text the player typed (with whatever keyboard layout or input method),
// as UTF-16. It comes besides the key events of the keys pressed for it.
class TextEvent : public Event
{
public:
    static const Rtti TYPE;

    explicit TextEvent(std::u16string kText);

    const Rtti& GetType() const override;

    const std::u16string& GetText() const { return m_kText; }

private:
    std::u16string m_kText;
};

}  // namespace Wm3
