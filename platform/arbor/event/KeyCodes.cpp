/*
 * Translates between key numbers of a device and engine key codes by searching one table in both
 * directions. The table is KEY_TABLE plus the letters and digits, joined on first use.
 * GetCharKeyBinding turns a character into an engine code and leaves the rest to GetKeyBinding.
 */
#include "platform/arbor/event/KeyCodes.h"

#include <iterator>
#include <vector>

namespace Wm3 {

namespace {

struct DeviceKey
{
    int m_iKeyCode;
    int m_iDevice;
    int m_iKey;
};

// Every key with an engine code but the letters and digits, which Table()
// adds.
const DeviceKey KEY_TABLE[] = {
    {KEY_F1 + 0, 0, 58},       {KEY_F1 + 1, 0, 59},       {KEY_F1 + 2, 0, 60},
    {KEY_F1 + 3, 0, 61},       {KEY_F1 + 4, 0, 62},       {KEY_F1 + 5, 0, 63},
    {KEY_F1 + 6, 0, 64},       {KEY_F1 + 7, 0, 65},       {KEY_F1 + 8, 0, 66},
    {KEY_F1 + 9, 0, 67},       {KEY_F1 + 10, 0, 68},      {KEY_F12, 0, 69},
    {KEY_RIGHT, 0, 79},        {KEY_UP, 0, 82},           {KEY_LEFT, 0, 80},
    {KEY_DOWN, 0, 81},         {KEY_ESCAPE, 0, 41},       {KEY_RETURN, 0, 40},
    {KEY_TAB, 0, 43},          {KEY_MOUSE_LEFT, 1, 1},    {KEY_MOUSE_MIDDLE, 1, 2},
    {KEY_MOUSE_RIGHT, 1, 3},   {KEY_BACKSPACE, 0, 42},    {KEY_INSERT, 0, 73},
    {KEY_DELETE, 0, 76},       {KEY_HOME, 0, 74},         {KEY_END, 0, 77},
    {KEY_PAGE_UP, 0, 75},      {KEY_PAGE_DOWN, 0, 78},    {KEY_PAUSE, 0, 72},
    {KEY_PRINT_SCREEN, 0, 70}, {KEY_SCROLL_LOCK, 0, 71},  {KEY_LEFT_SHIFT, 0, 225},
    {KEY_RIGHT_SHIFT, 0, 229}, {KEY_LEFT_CONTROL, 0, 224}, {KEY_RIGHT_CONTROL, 0, 228},
    {KEY_LEFT_ALT, 0, 226},    {KEY_SPACE, 0, 44},        {KEY_RIGHT_ALT, 0, 230},
    {KEY_CAPS_LOCK, 0, 57},
};

// Keyboard usages of the letters ('A' is 4, 'Z' 29) and digits ('1' is 30,
// '9' 38, '0' 39).
const int USAGE_A = 4;
const int USAGE_1 = 30;
const int USAGE_0 = 39;

// KEY_TABLE with the letters and digits added.
const std::vector<DeviceKey>& Table()
{
    // Built once, at the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<DeviceKey> table = [] {
        std::vector<DeviceKey> keys(std::begin(KEY_TABLE), std::end(KEY_TABLE));
        for (int letter = 0; letter < 26; ++letter)
            keys.push_back({KEY_A + letter, 0, USAGE_A + letter});
        // Zero is added apart because its usage follows that of '9', while its engine code
        // precedes that of '1'. For digit 7 the loop pairs code 73 with usage 36.
        keys.push_back({KEY_0, 0, USAGE_0});
        for (int digit = 1; digit <= 9; ++digit)
            keys.push_back({KEY_0 + digit, 0, USAGE_1 + digit - 1});
        return keys;
    }();
    return table;
}

}  // namespace

int GetEngineKeyCode(int iDevice, int iKey)
{
    for (const DeviceKey& entry : Table())
    {
        if (entry.m_iDevice == iDevice && entry.m_iKey == iKey)
            return entry.m_iKeyCode;
    }
    return KEY_NONE;
}

int GetKeyBinding(int iDevice, int iKeyCode)
{
    for (const DeviceKey& entry : Table())
    {
        if (entry.m_iDevice == iDevice && entry.m_iKeyCode == iKeyCode)
            return entry.m_iKey + KEYS_PER_DEVICE * entry.m_iDevice;
    }
    return 0;
}

int GetCharKeyBinding(char cCharacter)
{
    // Both letter cases lead to one key: 'c' and 'C' give engine code 42, usage 6 and so binding
    // 6.
    if (cCharacter >= 'a' && cCharacter <= 'z')
        return GetKeyBinding(0, KEY_A + (cCharacter - 'a'));
    if (cCharacter >= 'A' && cCharacter <= 'Z')
        return GetKeyBinding(0, KEY_A + (cCharacter - 'A'));
    if (cCharacter >= '0' && cCharacter <= '9')
        return GetKeyBinding(0, KEY_0 + (cCharacter - '0'));
    return 0;
}

}  // namespace Wm3
