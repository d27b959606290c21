#pragma once

namespace Wm3 {

// The engine's key codes: one number per key, whatever device it is on.
// Events carry these codes (KeyEvent::GetKeyCode). The fixed values the game
// relies on: 16 Escape; 12 to 15 the arrow keys right, up, left, down (the
// default steering, accelerating and braking keys); 37 Space (the default
// jump key); 19 to 21 the mouse buttons; 0 to 11 the function keys F1 to F12
// (the developer keys).
enum KeyCode
{
    KEY_NONE = -1,
    KEY_F1 = 0,
    KEY_F12 = 11,
    KEY_RIGHT = 12,
    KEY_UP = 13,
    KEY_LEFT = 14,
    KEY_DOWN = 15,
    KEY_ESCAPE = 16,
    KEY_RETURN = 17,
    KEY_TAB = 18,
    KEY_MOUSE_LEFT = 19,
    KEY_MOUSE_MIDDLE = 20,
    KEY_MOUSE_RIGHT = 21,
    KEY_BACKSPACE = 22,
    KEY_INSERT = 23,
    KEY_DELETE = 24,
    KEY_HOME = 25,
    KEY_END = 26,
    KEY_PAGE_UP = 27,
    KEY_PAGE_DOWN = 28,
    KEY_PAUSE = 29,
    KEY_PRINT_SCREEN = 30,
    KEY_SCROLL_LOCK = 31,
    KEY_LEFT_SHIFT = 32,
    KEY_RIGHT_SHIFT = 33,
    KEY_LEFT_CONTROL = 34,
    KEY_RIGHT_CONTROL = 35,
    KEY_LEFT_ALT = 36,
    KEY_SPACE = 37,
    KEY_RIGHT_ALT = 38,
    KEY_CAPS_LOCK = 39,
    KEY_A = 40,  // to KEY_A + 25 for 'Z'
    KEY_0 = 66   // to KEY_0 + 9 for '9'
};

// Input devices and their keys. Device 0 is the keyboard, whose key numbers
// are the USB HID keyboard usages (4 is 'A', 41 Escape, 80 the left arrow);
// device 1 is the mouse, whose key numbers are its buttons (1 left, 2 middle,
// 3 right). A key binding, as the profile stores it, is the key number plus
// 256 times the device number; 0 binds nothing (no device has a key 0).
const int INPUT_DEVICE_QUANTITY = 2;
const int KEYS_PER_DEVICE = 256;

// The engine key code of key number iKey of device iDevice, or KEY_NONE when
// that key has none (or the device or key does not exist).
int GetEngineKeyCode(int iDevice, int iKey);

// The binding of the key of device iDevice that has engine key code
// iKeyCode, or 0 when the device has no such key.
int GetKeyBinding(int iDevice, int iKeyCode);

// The binding of the keyboard key that types the letter or digit cCharacter
// (either letter case), or 0 for any other character.
int GetCharKeyBinding(char cCharacter);

}  // namespace Wm3
