/*
 * Checks the window layer's Win32 calls on the headless back end: the life of window handles, the
 * drop-down list and the breaking of text. The fixture registers a window class and makes one
 * top-level window, which is the parent of the controls a test adds. Commands the controls send to
 * that parent pass through RecordingProc into g_kSeen, where a test can count them.
 */
#include "platform/win/WinApi.h"
#include "platform/win/WinLayer.h"
#include "tests/launcher/LauncherTestKit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What the test window's procedure saw.
std::vector<MSG> g_kSeen;

// A window procedure is a plain function with no way to the fixture, hence the global list.
// Recorded messages still get the default handling.
LRESULT RecordingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COMMAND)
        g_kSeen.push_back(MSG{hWnd, uMsg, wParam, lParam});
    // A window titled "refuse" refuses to be made.
    if (uMsg == WM_CREATE && GetText(hWnd) == u"refuse")
        return -1;
    return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

class WinLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(Win::UseHeadlessBackend(), nullptr);
        // The list outlives each test, so commands left by an earlier one would be counted here.
        g_kSeen.clear();
        WNDCLASSEXW kClass{};
        kClass.cbSize = sizeof(kClass);
        kClass.lpfnWndProc = RecordingProc;
        kClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        kClass.lpszClassName = u"Layer Test";
        // The first registration also fails if an earlier test left the class behind, which is why
        // TearDown checks that it was removed.
        ASSERT_NE(RegisterClassExW(&kClass), 0);
        EXPECT_EQ(RegisterClassExW(&kClass), 0);
        EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
        m_hWindow = CreateWindowExW(0, u"Layer Test", u"test", WS_CAPTION, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                    nullptr);
        ASSERT_NE(m_hWindow, nullptr);
    }
    void TearDown() override
    {
        // The window goes first: a class cannot be unregistered while a window of it exists.
        DestroyWindow(m_hWindow);
        EXPECT_TRUE(UnregisterClassW(u"Layer Test", nullptr));
    }

    HWND Child(const char16_t* acClass, DWORD uiStyle, int x, int y, int w, int h)
    {
        // The controls get no ID, so their commands are told apart by the handle in lParam.
        return CreateWindowExW(0, acClass, u"", WS_CHILD | WS_VISIBLE | uiStyle, x, y, w, h, m_hWindow, nullptr,
                               nullptr, nullptr);
    }

    HWND m_hWindow = nullptr;
};

TEST_F(WinLayerTest, ADestroyedWindowsHandleIsRefusedAndNeverReused)
{
    const HWND hButton = Child(u"BUTTON", BS_CHECKBOX, 0, 0, 50, 20);
    SendMessageW(hButton, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(hButton, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(DestroyWindow(hButton));
    EXPECT_FALSE(IsWindow(hButton));
    EXPECT_EQ(SendMessageW(hButton, BM_GETCHECK, 0, 0), 0);
    EXPECT_FALSE(DestroyWindow(hButton));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    // The new button is made exactly like the old one, the likeliest case for a handle to come
    // back. If it did, a handle kept too long would reach the wrong control.
    const HWND hNext = Child(u"BUTTON", BS_CHECKBOX, 0, 0, 50, 20);
    EXPECT_NE(hNext, hButton);
    EXPECT_EQ(SendMessageW(hNext, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(CreateWindowExW(0, u"Layer Test", u"refuse", WS_CAPTION, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(CreateWindowExW(0, u"NO SUCH CLASS", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST_F(WinLayerTest, ADropDownListFindsSelectsAndTellsOnlyThePlayersChoices)
{
    const HWND hBox = Child(u"COMBOBOX", CBS_DROPDOWNLIST | WS_TABSTOP, 10, 10, 100, 120);
    for (const char16_t* acItem : {u"60", u"75", u"Seventy", u"600"})
        SendMessageW(hBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(acItem));
    auto Find = [&](UINT uMsg, int iStart, const char16_t* acText) {
        return SendMessageW(hBox, uMsg, static_cast<WPARAM>(iStart), reinterpret_cast<LPARAM>(acText));
    };
    // CB_FINDSTRING compares beginnings without regard to case, starts after the given item and
    // wraps around, so "60" is found in "60" or "600" depending on the start. The exact search
    // refuses "7", though "75" begins with it.
    EXPECT_EQ(Find(CB_FINDSTRING, -1, u"60"), 0);
    EXPECT_EQ(Find(CB_FINDSTRING, 0, u"60"), 3);  // after item 0
    EXPECT_EQ(Find(CB_FINDSTRING, 3, u"60"), 0);  // wraps around
    EXPECT_EQ(Find(CB_FINDSTRING, -1, u"seven"), 2);
    EXPECT_EQ(Find(CB_FINDSTRINGEXACT, -1, u"600"), 3);
    EXPECT_EQ(Find(CB_FINDSTRINGEXACT, -1, u"7"), CB_ERR);
    EXPECT_EQ(SendMessageW(hBox, CB_SETCURSEL, 9, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(hBox, CB_GETCURSEL, 0, 0), -1);
    // A choice made by the program sends no CBN_SELCHANGE, so nothing has been recorded yet.
    EXPECT_EQ(SendMessageW(hBox, CB_SETCURSEL, 1, 0), 1);
    EXPECT_TRUE(g_kSeen.empty());
    RECT kPlace{};
    GetWindowRect(hBox, &kPlace);
    EXPECT_EQ(kPlace.bottom - kPlace.top, 21);  // the closed box; the list opens below it

    HeadlessInput kInput;
    kInput.Click(20, 20);          // opens the list
    kInput.Click(20, 31 + 2 * 18 + 9);  // its third item
    kInput.Key(SDLK_DOWN);         // the next item, with the list closed
    IdleScript kNone({});
    MSG kMsg;
    // Messages that IsDialogMessageW has handled must not be dispatched again. The click and the
    // Down key then give one command each, for items 2 and 3.
    while (GetMessageW(&kMsg, nullptr, 0, 0) > 0)
        if (!IsDialogMessageW(m_hWindow, &kMsg))
            DispatchMessageW(&kMsg);
    EXPECT_EQ(SendMessageW(hBox, CB_GETCURSEL, 0, 0), 3);
    ASSERT_EQ(g_kSeen.size(), 2u);
    for (const MSG& rkSeen : g_kSeen)
    {
        EXPECT_EQ(HIWORD(rkSeen.wParam), CBN_SELCHANGE);
        EXPECT_EQ(reinterpret_cast<HWND>(rkSeen.lParam), hBox);
    }
}

TEST_F(WinLayerTest, TextBreaksAtBlanksToFitItsRectangle)
{
    const HDC hDC = GetDC(m_hWindow);
    RECT kWide{0, 0, 300, 100};
    RECT kNarrow{0, 0, 60, 100};
    const char16_t* acText = u"a few words to break";
    // DrawTextW returns the height of the text, so heights stand for line counts: one line at 300
    // pixels, three or more at 60. DT_SINGLELINE keeps one line even in the narrow rectangle.
    const int iOne = DrawTextW(hDC, acText, -1, &kWide, DT_WORDBREAK);
    const int iSeveral = DrawTextW(hDC, acText, -1, &kNarrow, DT_WORDBREAK);
    const int iSingle = DrawTextW(hDC, acText, -1, &kNarrow, DT_SINGLELINE | DT_VCENTER);
    ReleaseDC(m_hWindow, hDC);
    EXPECT_GT(iOne, 0);
    EXPECT_GE(iSeveral, 3 * iOne);
    EXPECT_EQ(iSingle, iOne);
}

}  // namespace
