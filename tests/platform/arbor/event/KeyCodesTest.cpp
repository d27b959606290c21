/*
 * Checks the mapping between engine key codes and physical keys in both directions.
 * GetEngineKeyCode leads from a device and key to a code, while GetKeyCode and GetKeyBinding lead
 * from a code back to a binding. A binding packs both parts into one number as key + 256 * device,
 * which leaves 0 free to mean that nothing is bound. One test sweeps the full range of devices and
 * keys, and the others pin chosen keys, characters and unknown input.
 */
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/KeyCodes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Wm3::ArkSystem;

TEST(KeyCodes, FixedCodesSitOnTheirKeys)
{
    struct Case
    {
        int keyCode;
        int device;
        int key;  // USB HID usage on the keyboard, button number on the mouse
    };
    const Case cases[] = {
        {Wm3::KEY_ESCAPE, 0, 41}, {Wm3::KEY_RIGHT, 0, 79},      {Wm3::KEY_UP, 0, 82},
        {Wm3::KEY_LEFT, 0, 80},   {Wm3::KEY_DOWN, 0, 81},       {Wm3::KEY_SPACE, 0, 44},
        {Wm3::KEY_F1, 0, 58},     {Wm3::KEY_F12, 0, 69},        {Wm3::KEY_MOUSE_LEFT, 1, 1},
        {Wm3::KEY_MOUSE_MIDDLE, 1, 2}, {Wm3::KEY_MOUSE_RIGHT, 1, 3},
    };
    EXPECT_EQ(Wm3::KEY_ESCAPE, 16);
    EXPECT_EQ(Wm3::KEY_SPACE, 37);
    EXPECT_EQ(Wm3::KEY_MOUSE_LEFT, 19);
    for (const Case& c : cases)
    {
        EXPECT_EQ(Wm3::GetEngineKeyCode(c.device, c.key), c.keyCode) << c.keyCode;
        // The left mouse button is key 1 on device 1 and so binds to 1 + 256 = 257; Escape on
        // device 0 stays 41.
        EXPECT_EQ(ArkSystem::GetKeyCode(c.device, c.keyCode), c.key + 256 * c.device) << c.keyCode;
    }
}

TEST(KeyCodes, EveryKeyOfEveryDeviceHasAtMostOneCodeAndBindsBack)
{
    std::map<int, int> bindingOfCode;
    for (int device = 0; device < Wm3::INPUT_DEVICE_QUANTITY; ++device)
    {
        for (int key = 0; key < Wm3::KEYS_PER_DEVICE; ++key)
        {
            const int code = Wm3::GetEngineKeyCode(device, key);
            if (code == Wm3::KEY_NONE)
                continue;
            const int binding = key + 256 * device;
            // emplace refuses a code that is already in the map, so two keys sharing one code fail
            // here.
            EXPECT_TRUE(bindingOfCode.emplace(code, binding).second) << "code " << code << " on two keys";
            EXPECT_EQ(Wm3::GetKeyBinding(device, code), binding) << code;
        }
    }
    // Every code from F1 to '9' is on some key; no key is 0 (which binds nothing).
    for (int code = Wm3::KEY_F1; code <= Wm3::KEY_0 + 9; ++code)
        EXPECT_TRUE(bindingOfCode.count(code)) << code;
    EXPECT_EQ(Wm3::GetEngineKeyCode(0, 0), Wm3::KEY_NONE);
}

TEST(KeyCodes, CharacterKeysAreTheKeyboardsLettersAndDigits)
{
    struct Case
    {
        char character;
        int binding;
    };
    // Letters give the same binding in either case. The digit 0 comes after 9, at 39, and not
    // before 1, so digits can't be computed as an offset from '0'. Characters outside both groups
    // give 0.
    const Case cases[] = {{'A', 4}, {'a', 4}, {'Z', 29}, {'C', 6}, {'P', 19}, {'V', 25},
                          {'1', 30}, {'9', 38}, {'0', 39}, {'?', 0}, {' ', 0}, {'\0', 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ArkSystem::GetCharKeyCode(c.character), c.binding) << c.character;
}

TEST(KeyCodes, DevicesWithoutTheKeyBindNothing)
{
    // A valid code asked of the wrong device gives 0, just as an unknown device or an unknown code
    // does.
    EXPECT_EQ(ArkSystem::GetKeyCode(1, Wm3::KEY_ESCAPE), 0);
    EXPECT_EQ(ArkSystem::GetKeyCode(0, Wm3::KEY_MOUSE_LEFT), 0);
    EXPECT_EQ(ArkSystem::GetKeyCode(2, Wm3::KEY_ESCAPE), 0);
    EXPECT_EQ(ArkSystem::GetKeyCode(0, 200), 0);
    EXPECT_EQ(Wm3::GetEngineKeyCode(-1, 41), Wm3::KEY_NONE);
}

}  // namespace
