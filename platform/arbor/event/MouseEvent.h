#pragma once

#include "platform/arbor/event/Event.h"

namespace Wm3 {

// The mouse moved: its new position in pixels from the display's top left
// corner. Mouse buttons come as key events of device 1 (KeyCodes.h).
class MouseEvent : public Event
{
public:
    static const Rtti TYPE;

    MouseEvent(int iX, int iY);

    const Rtti& GetType() const override;

    int GetX() const { return m_iX; }
    int GetY() const { return m_iY; }

private:
    int m_iX;
    int m_iY;
};

}  // namespace Wm3
