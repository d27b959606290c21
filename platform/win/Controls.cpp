/*
 * Registers the built-in control classes and holds the label's window procedure and the
 * push-button test used for dialog keys. RegisterControlClasses ties each class name to its
 * procedure, after which messages to such windows arrive there. StaticProc acts on WM_PAINT alone
 * and leaves other messages to DefWindowProcW.
 */
#include "platform/win/Controls.h"

#include "platform/win/WinApi.h"
#include "platform/win/WindowObject.h"

namespace Win {

void RegisterControlClasses()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    s_bRegistered = true;
    const struct
    {
        const char16_t* m_acName;
        WNDPROC m_pfnProc;
    } akClasses[] = {{u"STATIC", StaticProc}, {u"BUTTON", ButtonProc}, {u"COMBOBOX", ComboBoxProc}};
    for (const auto& rkClass : akClasses)
    {
        WNDCLASSEXW kClass{};
        kClass.cbSize = sizeof(kClass);
        kClass.lpfnWndProc = rkClass.m_pfnProc;
        kClass.lpszClassName = rkClass.m_acName;
        RegisterClassExW(&kClass);
    }
}

bool IsPushButton(HWND hWnd)
{
    const WindowObject* pkWindow = FindWindowObject(hWnd);
    if (!pkWindow || pkWindow->m_kClassName != u"BUTTON")
        return false;
    // The button type is a number in the low style bits, not a set of flags; BS_PUSHBUTTON is 0,
    // so a bit test could not find it.
    const DWORD uiType = pkWindow->m_uiStyle & BS_TYPEMASK;
    return uiType == BS_PUSHBUTTON || uiType == BS_DEFPUSHBUTTON;
}

// A label: an owner-drawn one asks its parent to draw it (WM_DRAWITEM);
// another draws its text on the window colour.
LRESULT StaticProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_PAINT)
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    PAINTSTRUCT kPaint;
    const HDC hDC = BeginPaint(hWnd, &kPaint);
    RECT kClient;
    GetClientRect(hWnd, &kClient);
    if ((GetWindowLongW(hWnd, GWL_STYLE) & SS_TYPEMASK) == SS_OWNERDRAW)
    {
        DRAWITEMSTRUCT kItem{};
        kItem.CtlType = ODT_STATIC;
        kItem.CtlID = static_cast<UINT>(GetWindowLongW(hWnd, GWL_ID));
        kItem.hwndItem = hWnd;
        kItem.hDC = hDC;
        kItem.rcItem = kClient;
        // kItem lives on this stack frame, which works because SendMessageW returns only after the
        // parent has handled the message.
        SendMessageW(GetParent(hWnd), WM_DRAWITEM, static_cast<WPARAM>(kItem.CtlID), reinterpret_cast<LPARAM>(&kItem));
    }
    else
    {
        FillRect(hDC, &kClient, GetSysColorBrush(COLOR_WINDOW));
        // A new context starts OPAQUE, and DrawTextW would then fill a box in the background
        // colour behind each line.
        SetBkMode(hDC, TRANSPARENT);
        const WindowObject* pkWindow = FindWindowObject(hWnd);
        DrawTextW(hDC, pkWindow->m_kText.c_str(), -1, &kClient, DT_WORDBREAK | DT_NOPREFIX);
    }
    EndPaint(hWnd, &kPaint);
    return 0;
}

}  // namespace Win
