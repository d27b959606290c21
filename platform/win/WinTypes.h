/*
 * Defines the data that callers and the window layer exchange: integers, handles, records, message
 * numbers and flags, with helpers that pack two 16-bit values into one parameter and take them out
 * again. DWORD and LONG have 32 bits even where the compiler's long has 64. WPARAM, LPARAM,
 * LRESULT and LONG_PTR are as wide as a pointer, because text buffers, fonts and window procedures
 * travel through them as integers.
 */
#pragma once

#include <cstdint>

// The types, records and constants of the window layer, with the names and
// values of the system interface the settings window is written against.
// Wide text is UTF-16 (char16_t). Handles are opaque: a stale handle is
// refused by every call, never reused for a new window.

using BOOL = int;
using UINT = unsigned;
using DWORD = uint32_t;
using WORD = uint16_t;
using LONG = int32_t;
using ATOM = uint16_t;
using COLORREF = DWORD;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG_PTR = intptr_t;

// Declared but not defined: the pointer type is distinct, so the compiler refuses an HDC where an
// HWND is wanted.
struct HWND__;
using HWND = HWND__*;
struct HDC__;
using HDC = HDC__*;
// Fonts, bitmaps and brushes share this type, so SelectObject and DeleteObject take each of them,
// and the compiler cannot tell one from another.
struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HINSTANCE = void*;
using HICON = void*;
using HCURSOR = void*;
using HMENU = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// right and bottom lie just past the last pixel: left 10 and a width of 100 give right 110, and
// the width is right - left.
struct RECT
{
    LONG left, top, right, bottom;
};

struct POINT
{
    LONG x, y;
};

struct MSG
{
    // Null for a message that belongs to no window, such as the WM_QUIT of PostQuitMessage;
    // DispatchMessageW drops those.
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSEXW
{
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char16_t* lpszMenuName;
    const char16_t* lpszClassName;
    HICON hIconSm;
};

// Filled by BeginPaint and handed back to EndPaint, which destroys the context in hdc; keep that
// field unchanged in between.
struct PAINTSTRUCT
{
    HDC hdc;
    // TRUE once BeginPaint has filled the background itself, which it does for top-level windows
    // that have one.
    BOOL fErase;
    // BeginPaint gives the whole client area here, not just a damaged part.
    RECT rcPaint;
};

// Travels by pointer in the lParam of WM_DRAWITEM, sent to the parent of an owner-drawn control.
struct DRAWITEMSTRUCT
{
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    uintptr_t itemData;
};

// One display mode; only the fields the display calls fill or read.
struct DEVMODEW
{
    WORD dmSize;
    WORD dmDriverExtra;
    // DM_ bits that say which of the fields below hold a value.
    DWORD dmFields;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFrequency;
};

// Messages.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;
// wParam is the buffer's size with the terminator counted, lParam the buffer; the answer leaves
// the terminator out.
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
// Ends a message loop: GetMessageW answers 0 for it.
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_DRAWITEM = 0x002B;
// wParam is the font; a non-zero lParam asks for a repaint.
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;

constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
// Negative, so it cannot be mistaken for an index or a length.
constexpr LRESULT CB_ERR = -1;

// Notification codes (the high word of WM_COMMAND's wParam).
constexpr UINT BN_CLICKED = 0;
constexpr UINT CBN_SELCHANGE = 1;

// Window, class and control styles.
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_OWNERDRAW = 0xB;
// Button types are numbers, not bits: BS_OWNERDRAW (0xB) contains the bit of BS_CHECKBOX (0x2).
// Mask the style with this and compare for equality; BS_CENTER lies outside the mask.
constexpr DWORD BS_TYPEMASK = 0xF;
constexpr DWORD BS_CENTER = 0x300;
constexpr DWORD SS_OWNERDRAW = 0xD;
// As with buttons, mask first and then compare with SS_OWNERDRAW.
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr UINT CS_VREDRAW = 0x1;
constexpr UINT CS_HREDRAW = 0x2;

// SetWindowLongW and GetWindowLongW know these four indexes and answer 0 for others.
constexpr int GWL_WNDPROC = -4;
constexpr int GWL_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_USERDATA = -21;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
// The smallest int, so no real coordinate is likely to equal it.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
constexpr UINT SPI_GETWORKAREA = 0x0030;
constexpr WPARAM MK_LBUTTON = 0x1;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_STATIC = 5;
constexpr LRESULT BST_UNCHECKED = 0;
constexpr LRESULT BST_CHECKED = 1;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Virtual keys.
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;

// Drawing.
constexpr UINT DT_TOP = 0x0;
// Zero like DT_TOP, so it cannot be tested with &; it holds when neither DT_CENTER nor DT_RIGHT is
// set.
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_NOPREFIX = 0x800;
constexpr UINT BDR_RAISEDOUTER = 0x1;
constexpr UINT BDR_SUNKENOUTER = 0x2;
constexpr UINT BDR_RAISEDINNER = 0x4;
constexpr UINT BDR_SUNKENINNER = 0x8;
// An outer and an inner bit together: 0x1 | 0x4 is 0x5 here, 0x2 | 0x8 is 0xA for the sunken edge.
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT BF_RECT = 0xF;
constexpr UINT BF_MIDDLE = 0x800;
constexpr UINT RDW_INVALIDATE = 0x1;
constexpr UINT RDW_ERASE = 0x4;
constexpr UINT RDW_UPDATENOW = 0x100;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int FW_NORMAL = 400;
constexpr DWORD DEFAULT_CHARSET = 1;

// Display settings.
constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;
constexpr DWORD CDS_FULLSCREEN = 0x4;
constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_FAILED = -1;
constexpr LONG DISP_CHANGE_BADMODE = -2;

// Errors.
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;
constexpr DWORD LANG_NEUTRAL_DEFAULT = 0x0400;  // the neutral language, its default sub-language
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
// Bit 29 is the one set aside for an application's own codes, so no system error has this value.
constexpr DWORD ERROR_BACKEND_FAILED = 0x20000001;  // the back end refused; its text says why

// For WM_COMMAND the low word is the control's id and the high word the notification:
// MAKEWPARAM(7, 1) is 0x10007, which splits into 7 and 1.
inline WORD LOWORD(uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
inline WORD HIWORD(uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
inline WPARAM MAKEWPARAM(WORD low, WORD high) { return static_cast<WPARAM>(low) | static_cast<WPARAM>(high) << 16; }
// Masking each half keeps the sign bits of a negative low value out of the high one: -5 is stored
// as 0xFFFB.
inline LPARAM MAKELPARAM(int low, int high)
{
    return static_cast<LPARAM>((static_cast<uint32_t>(low) & 0xFFFF) | (static_cast<uint32_t>(high) & 0xFFFF) << 16);
}
// The signed coordinates of a mouse message.
inline int GET_X_LPARAM(LPARAM value) { return static_cast<int16_t>(value & 0xFFFF); }
// The cast to int16_t brings the sign back: 0xFFFB reads as -5, where HIWORD would give 65531.
inline int GET_Y_LPARAM(LPARAM value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }
// Red is the lowest byte: RGB(255, 128, 0) is 0x0080FF. Pixel formats may order the channels
// differently, so convert before writing to a surface.
inline constexpr COLORREF RGB(int red, int green, int blue)
{
    return static_cast<COLORREF>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
inline int GetRValue(COLORREF color) { return color & 0xFF; }
inline int GetGValue(COLORREF color) { return (color >> 8) & 0xFF; }
inline int GetBValue(COLORREF color) { return (color >> 16) & 0xFF; }
