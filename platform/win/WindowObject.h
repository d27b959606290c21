#pragma once

#include "platform/win/NativeWindow.h"
#include "platform/win/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Win {

// A control's own state, kept with its window (the user data stays free for
// the program).
class ControlState
{
public:
    virtual ~ControlState() = default;
};

// What an HWND stands for. Rectangles of child windows are in the client
// coordinates of their top-level window; a top-level window's is its place
// on the screen.
struct WindowObject
{
    HWND m_hHandle = nullptr;
    std::u16string m_kClassName;
    WNDPROC m_pfnProc = nullptr;
    COLORREF m_uiBackground = 0;
    bool m_bHasBackground = false;
    DWORD m_uiStyle = 0;
    LONG_PTR m_iId = 0;
    LONG_PTR m_iUserData = 0;
    RECT m_kRect{0, 0, 0, 0};
    std::u16string m_kText;
    HFONT m_hFont = nullptr;
    WindowObject* m_pkParent = nullptr;
    std::vector<WindowObject*> m_kChildren;
    bool m_bVisible = false;
    // Pixels drawn below the window's rectangle, over its siblings (an open
    // drop-down list); such a window is painted last.
    int m_iPopupHeight = 0;
    // Top-level windows only.
    std::unique_ptr<NativeWindow> m_pkNative;
    bool m_bInvalid = false;
    std::unique_ptr<ControlState> m_pkControl;

    bool IsChild() const { return (m_uiStyle & WS_CHILD) != 0; }
    int GetWidth() const { return m_kRect.right - m_kRect.left; }
    int GetHeight() const { return m_kRect.bottom - m_kRect.top; }
};

// The window a live handle names; null for a stale or foreign handle.
WindowObject* FindWindowObject(HWND hWnd);

}  // namespace Win
