#pragma once

#include "platform/win/WinTypes.h"

// The window, message, drawing and display calls of the window layer, with
// the names and meanings of the system interface the settings window is
// written against. Everything runs on the thread that calls GetMessageW;
// the layer takes no locks. The back end (Backend.h) decides where windows
// appear and where input comes from; the rest is the same for every back end.

// Window classes and windows.
ATOM RegisterClassExW(const WNDCLASSEXW* pkClass);
BOOL UnregisterClassW(const char16_t* acClassName, HINSTANCE hInstance);
HWND CreateWindowExW(DWORD dwExStyle, const char16_t* acClassName, const char16_t* acWindowName, DWORD dwStyle, int x,
                     int y, int nWidth, int nHeight, HWND hParent, HMENU hMenu, HINSTANCE hInstance, void* pParam);
// Sends WM_DESTROY to the window, then destroys its children the same way;
// FALSE for a handle that names no window (a second destroy does nothing).
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL UpdateWindow(HWND hWnd);
HWND GetParent(HWND hWnd);
// Calls pfnEnum for each child window in the order they were made, until it
// answers FALSE.
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
BOOL EnumChildWindows(HWND hParent, WNDENUMPROC pfnEnum, LPARAM lParam);
int GetClassNameW(HWND hWnd, char16_t* acClassName, int nMaxCount);
// The top-level window made last that still exists, or null.
HWND GetActiveWindow();

LONG_PTR SetWindowLongW(HWND hWnd, int nIndex, LONG_PTR value);
LONG_PTR GetWindowLongW(HWND hWnd, int nIndex);
BOOL SetWindowTextW(HWND hWnd, const char16_t* acText);
int GetWindowTextW(HWND hWnd, char16_t* acBuffer, int nMaxCount);
// Rectangles: a window's in the coordinates of its top-level window's
// client area (a top-level window's at its place on the screen); the client
// rectangle from (0, 0).
BOOL GetWindowRect(HWND hWnd, RECT* pkRect);
BOOL GetClientRect(HWND hWnd, RECT* pkRect);

// Messages.
LRESULT DefWindowProcW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC pfnProc, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
// The next message: TRUE for one, 0 for WM_QUIT, -1 when the back end has
// no input left to give (the headless back end once its events are spent).
// Windows waiting to be painted are painted while no message waits.
BOOL GetMessageW(MSG* pkMsg, HWND hWnd, UINT uFilterMin, UINT uFilterMax);
BOOL TranslateMessage(const MSG* pkMsg);
LRESULT DispatchMessageW(const MSG* pkMsg);
// The keyboard of a dialog-like window: Tab and Shift+Tab move the focus
// among its WS_TABSTOP children; Enter sends WM_COMMAND with the focused
// push button's id, or IDOK; Escape sends WM_COMMAND with IDCANCEL. An open
// drop-down list keeps its own Enter and Escape. TRUE when it took the
// message.
BOOL IsDialogMessageW(HWND hDlg, MSG* pkMsg);
short GetKeyState(int nVirtKey);

// Focus and mouse capture.
HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Painting.
BOOL InvalidateRect(HWND hWnd, const RECT* pkRect, BOOL bErase);
BOOL RedrawWindow(HWND hWnd, const RECT* pkUpdate, void* pkRegion, UINT uFlags);
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* pkPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* pkPaint);
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);

// Drawing (Gdi.cpp).
HFONT CreateFontW(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD dwCharSet, DWORD dwOutPrecision, DWORD dwClipPrecision,
                  DWORD dwQuality, DWORD dwPitchAndFamily, const char16_t* acFaceName);
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject);
BOOL DeleteObject(HGDIOBJ hObject);
COLORREF GetSysColor(int nIndex);
HBRUSH GetSysColorBrush(int nIndex);
int FillRect(HDC hDC, const RECT* pkRect, HBRUSH hBrush);
COLORREF SetTextColor(HDC hDC, COLORREF color);
int SetBkMode(HDC hDC, int nMode);
COLORREF SetBkColor(HDC hDC, COLORREF color);
// Draws text in the rectangle with the selected font: DT_WORDBREAK breaks
// lines at blanks to fit the width; DT_CENTER and DT_RIGHT align each line;
// DT_VCENTER and DT_BOTTOM apply to DT_SINGLELINE only (several lines start
// at the top). Returns the height of the text drawn.
int DrawTextW(HDC hDC, const char16_t* acText, int nCount, RECT* pkRect, UINT uFormat);
BOOL DrawEdge(HDC hDC, RECT* pkRect, UINT uEdge, UINT uFlags);
BOOL DrawFocusRect(HDC hDC, const RECT* pkRect);
HDC CreateCompatibleDC(HDC hDC);
BOOL DeleteDC(HDC hDC);
HBITMAP CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight);
COLORREF SetPixel(HDC hDC, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hDC, int x, int y);
BOOL BitBlt(HDC hDest, int x, int y, int nWidth, int nHeight, HDC hSource, int xSource, int ySource, DWORD dwRop);

// The system: the work area of the primary display, errors.
BOOL SystemParametersInfoW(UINT uAction, UINT uParam, void* pvParam, UINT fWinIni);
DWORD GetLastError();
void SetLastError(DWORD dwError);
// The text of the last error the layer recorded for dwMessageId (the back
// end's own words where it gave any), at most nSize - 1 characters.
DWORD FormatMessageW(DWORD dwFlags, const void* pSource, DWORD dwMessageId, DWORD dwLanguageId, char16_t* acBuffer,
                     DWORD nSize, void* pArguments);

// Display settings (DisplaySettings.cpp): the primary display's modes in the
// back end's order (acDevice null), and a temporary full-screen mode.
BOOL EnumDisplaySettingsW(const char16_t* acDevice, DWORD iModeNum, DEVMODEW* pkMode);
LONG ChangeDisplaySettingsW(DEVMODEW* pkMode, DWORD dwFlags);
