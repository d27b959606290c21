#pragma once

#include "platform/arbor/event/Event.h"

namespace Wm3 {

// A key of an input device went down or up. The key code is the engine's
// (KeyCodes.h: 16 is Escape); the device is the input device's number (0 the
// keyboard, 1 the mouse); the character is the text the key gives, or 0.
class KeyEvent : public Event
{
public:
    static const Rtti TYPE;

    // What made the event.
    enum Kind
    {
        KIND_KEY = 0,     // the key changed state
        KIND_REPEAT = 1   // a held key repeats (never with the release flag)
    };

    KeyEvent(int iDevice, int iKeyCode, char16_t cCharacter, bool bReleased, Kind eKind = KIND_KEY);

    const Rtti& GetType() const override;

    int GetDevice() const { return m_iDevice; }
    int GetKeyCode() const { return m_iKeyCode; }
    char16_t GetCharacter() const { return m_cCharacter; }
    // True when the key went up; false for a press (and a repeat).
    bool IsReleased() const { return m_bReleased; }
    Kind GetKind() const { return m_eKind; }

private:
    int m_iDevice;
    int m_iKeyCode;
    char16_t m_cCharacter;
    bool m_bReleased;
    Kind m_eKind;
};

}  // namespace Wm3
