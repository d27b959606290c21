/*
 * Draws push buttons and check boxes and turns mouse and keyboard input into clicks. ButtonProc
 * looks up the window and its ButtonState, changes the state and invalidates the window; the new
 * look appears when WM_PAINT calls one of the two paint functions. A mouse click spans several
 * messages: the press takes the capture, moves update the pressed flag, and the release decides
 * whether the parent is told.
 */
#include "platform/win/Controls.h"

#include "platform/win/WinApi.h"
#include "platform/win/WindowObject.h"

namespace Win {

namespace {

// The side of a check box's box.
const int CHECK_SIZE = 13;

class ButtonState : public ControlState
{
public:
    bool m_bPressed = false;  // the left button went down on it and is over it
    bool m_bChecked = false;
};

// Makes the state on first use, so no creation message is needed. The cast holds only while the
// window's m_pkControl is filled by this function and no other control's code.
ButtonState& State(WindowObject& rkWindow)
{
    if (!rkWindow.m_pkControl)
        rkWindow.m_pkControl = std::make_unique<ButtonState>();
    return static_cast<ButtonState&>(*rkWindow.m_pkControl);
}

// SendMessageW returns only after the parent has handled the command, so callers finish their own
// state changes first and do nothing with the button afterwards.
void Click(HWND hWnd)
{
    SendMessageW(GetParent(hWnd), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetWindowLongW(hWnd, GWL_ID)), BN_CLICKED), reinterpret_cast<LPARAM>(hWnd));
}

void PaintPushButton(HWND hWnd, HDC hDC, const WindowObject& rkWindow, const ButtonState& rkState)
{
    RECT kRect;
    GetClientRect(hWnd, &kRect);
    FillRect(hDC, &kRect, GetSysColorBrush(COLOR_BTNFACE));
    const bool bFocused = GetFocus() == hWnd;
    if ((rkWindow.m_uiStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON || bFocused)
    {
        // The default button's dark frame.
        RECT kFrame = kRect;
        // Filling the whole area dark and then all but its outer pixel with the face colour leaves
        // a one-pixel frame. kRect shrinks with it, so the edge, text and focus rectangle below
        // fall inside the frame.
        FillRect(hDC, &kFrame, GetSysColorBrush(COLOR_3DDKSHADOW));
        kRect = RECT{kRect.left + 1, kRect.top + 1, kRect.right - 1, kRect.bottom - 1};
        FillRect(hDC, &kRect, GetSysColorBrush(COLOR_BTNFACE));
    }
    RECT kEdge = kRect;
    DrawEdge(hDC, &kEdge, rkState.m_bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT kText = kRect;
    // The text moves one pixel right and down with the sunken edge.
    if (rkState.m_bPressed)
        kText = RECT{kText.left + 1, kText.top + 1, kText.right + 1, kText.bottom + 1};
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(hDC, rkWindow.m_kText.c_str(), -1, &kText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (bFocused)
    {
        const RECT kFocus{kRect.left + 3, kRect.top + 3, kRect.right - 3, kRect.bottom - 3};
        DrawFocusRect(hDC, &kFocus);
    }
}

void PaintCheckBox(HWND hWnd, HDC hDC, const WindowObject& rkWindow, const ButtonState& rkState)
{
    RECT kRect;
    GetClientRect(hWnd, &kRect);
    FillRect(hDC, &kRect, GetSysColorBrush(COLOR_WINDOW));
    // Centres the box: in a client area 21 high, iTop is (21 - 13) / 2 = 4 and the box covers rows
    // 4 to 16.
    const int iTop = (kRect.bottom - CHECK_SIZE) / 2;
    RECT kBox{0, iTop, CHECK_SIZE, iTop + CHECK_SIZE};
    FillRect(hDC, &kBox, GetSysColorBrush(rkState.m_bPressed ? COLOR_BTNFACE : COLOR_WINDOW));
    RECT kEdge = kBox;
    DrawEdge(hDC, &kEdge, EDGE_SUNKEN, BF_RECT);
    if (rkState.m_bChecked)
    {
        // A tick of two strokes, three pixels thick.
        for (int i = 0; i < 7; ++i)
        {
            // Columns 3 to 9. The short stroke falls from iTop + 5 to iTop + 7 for i = 0 to 2; the
            // long one rises from iTop + 6 at i = 3 to iTop + 3 at i = 6.
            const int x = 3 + i;
            const int y = i < 3 ? iTop + 5 + i : iTop + 7 - (i - 2);
            for (int t = 0; t < 3; ++t)
                SetPixel(hDC, x, y + t, GetSysColor(COLOR_WINDOWTEXT));
        }
    }
    RECT kText{CHECK_SIZE + 4, 0, kRect.right, kRect.bottom};
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(hDC, rkWindow.m_kText.c_str(), -1, &kText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (GetFocus() == hWnd)
    {
        const RECT kFocus{kText.left - 1, kRect.top + 1, kRect.right, kRect.bottom - 1};
        DrawFocusRect(hDC, &kFocus);
    }
}

}  // namespace

// A push button, a check box (checked only by BM_SETCHECK) or an owner-drawn
// button; a click tells the parent with WM_COMMAND and BN_CLICKED.
LRESULT ButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    WindowObject* pkWindow = FindWindowObject(hWnd);
    if (!pkWindow)
        return 0;
    ButtonState& rkState = State(*pkWindow);
    switch (uMsg)
    {
    case WM_LBUTTONDOWN:
        SetFocus(hWnd);
        // With the capture the button still gets the moves and the release when the pointer has
        // left it.
        SetCapture(hWnd);
        rkState.m_bPressed = true;
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == hWnd)
        {
            RECT kClient;
            GetClientRect(hWnd, &kClient);
            const int x = GET_X_LPARAM(lParam);
            const int y = GET_Y_LPARAM(lParam);
            // Under capture the point may lie outside the client area, with negative coordinates
            // to the left or above.
            const bool bInside = x >= 0 && y >= 0 && x < kClient.right && y < kClient.bottom;
            // Repaints only when the pointer crosses the border, not on each move.
            if (bInside != rkState.m_bPressed)
            {
                rkState.m_bPressed = bInside;
                InvalidateRect(hWnd, nullptr, TRUE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hWnd)
        {
            ReleaseCapture();
            // Kept before the flag is cleared: a release outside the button finds it false and
            // makes no click. The capture is already released when the parent's handler runs.
            const bool bClicked = rkState.m_bPressed;
            rkState.m_bPressed = false;
            InvalidateRect(hWnd, nullptr, TRUE);
            if (bClicked)
                Click(hWnd);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            Click(hWnd);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case BM_GETCHECK: return rkState.m_bChecked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        // Values other than BST_CHECKED clear the check, and the parent is not told.
        rkState.m_bChecked = wParam == static_cast<WPARAM>(BST_CHECKED);
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_PAINT:
    {
        PAINTSTRUCT kPaint;
        // BeginPaint and EndPaint run for each type, even an owner-drawn button for which nothing
        // is painted here, because they settle the pending paint request.
        const HDC hDC = BeginPaint(hWnd, &kPaint);
        const DWORD uiType = pkWindow->m_uiStyle & BS_TYPEMASK;
        if (uiType == BS_CHECKBOX)
            PaintCheckBox(hWnd, hDC, *pkWindow, rkState);
        else if (uiType != BS_OWNERDRAW)
            PaintPushButton(hWnd, hDC, *pkWindow, rkState);
        EndPaint(hWnd, &kPaint);
        return 0;
    }
    default: return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
}

}  // namespace Win
