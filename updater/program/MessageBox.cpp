/*
 * Shows a small window and runs its own message loop until that window is gone. The OK button's
 * command reaches BoxProc, which destroys the window, and the loop notices through IsWindow.
 * s_bOpen is true while the loop runs, so code called from dispatched messages can ask
 * IsMessageBoxOpen.
 */
#include "updater/program/MessageBox.h"

#include "platform/win/WinApi.h"

namespace {

constexpr char16_t BoxClassName[] = u"NorbeckEasyPatcherMessage";
constexpr char16_t WindowTitle[] = u"Norbeck Easy Patcher";
constexpr int BoxWidth = 360;
constexpr int BoxHeight = 140;

bool s_bOpen = false;

LRESULT BoxProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // IsDialogMessageW turns Escape into IDCANCEL, so that key closes the box although it has no
    // Cancel button.
    if (uMsg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
    {
        DestroyWindow(hWnd);
        return 0;
    }
    return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

}  // namespace

bool IsMessageBoxOpen()
{
    return s_bOpen;
}

void ShowMessageBox(const std::u16string& text)
{
    // A class name can be registered once; a failed attempt leaves this false and is repeated at
    // the next call.
    static bool s_bRegistered = false;
    if (!s_bRegistered)
    {
        WNDCLASSEXW kClass{};
        kClass.cbSize = sizeof(kClass);
        kClass.lpfnWndProc = BoxProc;
        kClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        kClass.lpszClassName = BoxClassName;
        s_bRegistered = RegisterClassExW(&kClass) != 0;
    }
    HWND hBox = CreateWindowExW(0, BoxClassName, WindowTitle, WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT,
                                BoxWidth, BoxHeight, nullptr, nullptr, nullptr, nullptr);
    if (!hBox)
        return;
    HFONT hFont = CreateFontW(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    RECT kClient;
    GetClientRect(hBox, &kClient);
    const int m = 10;
    HWND hText = CreateWindowExW(0, u"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE, m, m, kClient.right - 2 * m,
                                 kClient.bottom - 5 * m, hBox, nullptr, nullptr, nullptr);
    // The button's top is 35 above the client area's bottom and its lower edge 10 above it; the
    // text ends at 40, which leaves a gap of 5.
    HWND hOk = CreateWindowExW(0, u"BUTTON", u"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                               kClient.right / 2 - 40, kClient.bottom - 4 * m + 5, 80, 25, hBox,
                               reinterpret_cast<HMENU>(static_cast<uintptr_t>(IDOK)), nullptr, nullptr);
    SendMessageW(hText, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), 0);
    SendMessageW(hOk, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), 0);
    ShowWindow(hBox, SW_SHOW);
    SetFocus(hOk);
    s_bOpen = true;
    MSG kMsg;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error, and both end the loop.
    while (IsWindow(hBox) && GetMessageW(&kMsg, nullptr, 0, 0) > 0)
    {
        if (!IsDialogMessageW(hBox, &kMsg))
            DispatchMessageW(&kMsg);
    }
    s_bOpen = false;
    // Needed when the loop ended with the window still there; after OK the handle is already
    // invalid and the call has no effect. The font goes last because the controls use it until
    // they are destroyed.
    DestroyWindow(hBox);
    DeleteObject(hFont);
}
