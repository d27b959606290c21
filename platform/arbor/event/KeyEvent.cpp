/*
 * Gives key events their run-time type, a child of Event::TYPE, and stores the constructor's
 * values unchanged, without checking them.
 */
#include "platform/arbor/event/KeyEvent.h"

namespace Wm3 {

const Rtti KeyEvent::TYPE("Wm3.KeyEvent", &Event::TYPE);

KeyEvent::KeyEvent(int iDevice, int iKeyCode, char16_t cCharacter, bool bReleased, Kind eKind)
    : m_iDevice(iDevice), m_iKeyCode(iKeyCode), m_cCharacter(cCharacter), m_bReleased(bReleased),
      m_eKind(eKind)
{
}

const Rtti& KeyEvent::GetType() const
{
    return TYPE;
}

}  // namespace Wm3
