// The owner-drawn slider of the quick-settings screen: a groove with a tick
// per position and a thumb; the frame-rate label shows what its position
// means.
#include "launcher/WinLauncher.h"

#include "platform/win/WinApi.h"

#include <algorithm>

namespace {

// A slider's range, kept as its window's user data until it is destroyed.
struct SliderRange
{
    // Both ends are positions of their own, so 0 to 4 makes five.
    int m_iMinimum;
    int m_iMaximum;
    int m_iPosition;
};

// Null before CreateScrollBar has stored the range and after WM_DESTROY, so callers test it.
SliderRange* RangeOf(HWND hSlider)
{
    return reinterpret_cast<SliderRange*>(GetWindowLongW(hSlider, GWL_USERDATA));
}

const int THUMB_WIDTH = 16;
const int GROOVE_HEIGHT = 4;
const int TICK_WIDTH = 4;

}  // namespace

// The new window owns its SliderRange, freed in WM_DESTROY. The range is stored before the
// procedure is replaced, so SliderProc finds it from its first message. The button's own procedure
// is not kept: what SliderProc does not handle goes to DefWindowProcW, not to button code.
HWND WinLauncher::CreateScrollBar(int x, int y, int w, int h, int iId, int iMinimum, int iMaximum, int iPosition)
{
    const HWND hSlider = CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, x, y, w,
                                         h, m_hWindow, nullptr, m_hInstance, nullptr);
    SetWindowLongW(hSlider, GWL_ID, iId);
    SetWindowLongW(hSlider, GWL_USERDATA, reinterpret_cast<LONG_PTR>(new SliderRange{iMinimum, iMaximum, iPosition}));
    SetWindowLongW(hSlider, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&WinLauncher::SliderProcProxy));
    // These flags live in the launcher, not in the window, so they serve one slider at a time.
    m_bSliderDragging = false;
    m_bSliderFocused = false;
    m_kChildWindows.Append(hSlider);
    return hSlider;
}

LRESULT WinLauncher::SliderProcProxy(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return mpLauncher ? mpLauncher->SliderProc(hWnd, uMsg, wParam, lParam) : DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

LRESULT WinLauncher::SliderProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    SliderRange* pkRange = RangeOf(hWnd);
    switch (uMsg)
    {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_bSliderFocused = uMsg == WM_SETFOCUS;
        RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE);
        return 0;
    case WM_PAINT:
    {
        PAINTSTRUCT kPaint;
        const HDC hDC = BeginPaint(hWnd, &kPaint);
        RECT c;
        GetClientRect(hWnd, &c);
        FillRect(hDC, &c, GetSysColorBrush(COLOR_WINDOW));
        if (pkRange)
        {
            const int iWidth = c.right - c.left;
            const int iHeight = c.bottom;
            // At least 1, because the tick and thumb positions are divided by it.
            const int iRange = std::max(1, pkRange->m_iMaximum - pkRange->m_iMinimum);
            const int iGrooveTop = (c.top + c.bottom - GROOVE_HEIGHT) / 2;
            RECT kGroove{c.left, iGrooveTop, c.right, iGrooveTop + GROOVE_HEIGHT};
            DrawEdge(hDC, &kGroove, EDGE_SUNKEN, BF_RECT);
            for (int i = 0; i <= iRange; ++i)
            {
                // Taking off the tick's width keeps the last tick inside: at 200 pixels and range
                // 4 the ticks start at 0, 49, 98, 147 and 196. The thumb is placed likewise, at 92
                // for position 2.
                const int x = c.left + (iWidth - TICK_WIDTH) * i / iRange;
                RECT kTick{x, iHeight / 4, x + TICK_WIDTH, iHeight / 4 + iHeight / 2};
                DrawEdge(hDC, &kTick, EDGE_SUNKEN, BF_RECT);
            }
            const int iThumb = (iWidth - THUMB_WIDTH) * (pkRange->m_iPosition - pkRange->m_iMinimum) / iRange + c.left;
            RECT kThumb{iThumb, c.top, iThumb + THUMB_WIDTH, c.bottom};
            DrawEdge(hDC, &kThumb, m_bSliderDragging ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
            if (m_bSliderFocused)
            {
                const RECT kFocus{kThumb.left + 3, kThumb.top + 3, kThumb.right - 3, kThumb.bottom - 3};
                DrawFocusRect(hDC, &kFocus);
            }
        }
        EndPaint(hWnd, &kPaint);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (wParam & MK_LBUTTON)
            UpdateSlider(hWnd, lParam);
        return 0;
    case WM_LBUTTONDOWN:
        m_bSliderDragging = true;
        // With the capture, moves and the button's release arrive even when the mouse has left the
        // slider.
        SetCapture(hWnd);
        SetFocus(hWnd);
        UpdateSlider(hWnd, lParam);
        // Needed even if the position stayed the same, when UpdateSlider draws nothing: the
        // thumb's edge changes with m_bSliderDragging.
        RedrawWindow(hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
        return 0;
    case WM_LBUTTONUP:
        m_bSliderDragging = false;
        ReleaseCapture();
        UpdateSlider(hWnd, lParam);
        RedrawWindow(hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
        return 0;
    case WM_DESTROY:
        // Cleared before the delete, so that messages still to come, such as WM_NCDESTROY, find
        // null rather than freed memory.
        SetWindowLongW(hWnd, GWL_USERDATA, 0);
        delete pkRange;
        return 0;
    default:
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
}

void WinLauncher::UpdateSlider(HWND hSlider, LPARAM lParam)
{
    SliderRange* pkRange = RangeOf(hSlider);
    RECT kRect;
    if (!pkRange || !GetWindowRect(hSlider, &kRect) || kRect.right <= kRect.left)
        return;
    const int iWidth = kRect.right - kRect.left;
    // While the mouse is captured, x can be negative or beyond the width.
    const int x = std::clamp(GET_X_LPARAM(lParam), 0, iWidth - 1);
    const int iRange = pkRange->m_iMaximum - pkRange->m_iMinimum;
    // Splits the width into equal zones, one per position: at 200 pixels and range 4 each is 40
    // wide, so x = 39 gives 0, x = 40 gives 1 and x = 199 gives 4.
    const int iPosition = pkRange->m_iMinimum + std::min(iRange, (iRange + 1) * x / iWidth);
    if (iPosition == pkRange->m_iPosition)
        return;
    pkRange->m_iPosition = iPosition;
    RedrawWindow(hSlider, nullptr, nullptr, RDW_INVALIDATE);
    // GetFPS counts positions from 0, so this fits a slider whose minimum is 0.
    const std::u16string kText = GetFPS(iPosition, iRange);
    SendMessageW(m_hFrameRateLabel, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kText.c_str()));
    InvalidateRect(m_hFrameRateLabel, nullptr, TRUE);
}
