/*
 * Puts the system-style calls on top of the one WindowManager: they check arguments, turn handles
 * into WindowObjects and pass the work on. A sent message goes straight to the window's procedure,
 * while a posted one waits in the manager until GetMessageW returns it and DispatchMessageW sends
 * it. Text and fonts are set by message too, so a replaced procedure sees them first and
 * DefWindowProcW stores them at the end of the chain. Drawing goes into the top-level window's
 * surface through contexts; each one from BeginPaint or GetDC has to be given back through
 * EndPaint or ReleaseDC.
 */
#include "platform/win/DeviceContext.h"
#include "platform/win/WinApi.h"
#include "platform/win/WinError.h"
#include "platform/win/WinLayer.h"
#include "platform/win/WindowManager.h"

#include <algorithm>
#include <vector>

using Win::WindowManager;
using Win::WindowObject;

namespace {

WindowManager& Manager()
{
    return WindowManager::Get();
}

// Records an error for a handle that names no window. Calls for which a missing window is an
// ordinary answer, such as IsWindow, use Find and leave the last error alone. Don't keep the
// pointer across a call that runs a window procedure, as that may destroy the window.
WindowObject* Lookup(HWND hWnd)
{
    WindowObject* pkWindow = Manager().Find(hWnd);
    if (!pkWindow)
        Win::SetError(ERROR_INVALID_WINDOW_HANDLE, "");
    return pkWindow;
}

// A context over the window's part of its top-level surface, reaching over
// its siblings as far as the window's popup does.
HDC MakeWindowContext(WindowObject* pkWindow)
{
    // Child windows have no surface of their own. Their m_kRect is already in the top-level
    // window's client coordinates, at whatever depth they are nested, so no parent offsets are
    // added.
    WindowObject* pkTop = Manager().GetTopLevel(pkWindow);
    SDL_Surface* pkSurface = pkTop->m_pkNative->GetSurface();
    if (!pkWindow->IsChild())
        return Win::MakeContext(pkSurface, 0, 0, pkWindow->GetWidth(), pkWindow->GetHeight());
    // A child 20 high with a popup height of 60 gets a context 80 high.
    return Win::MakeContext(pkSurface, pkWindow->m_kRect.left, pkWindow->m_kRect.top, pkWindow->GetWidth(),
                            pkWindow->GetHeight() + pkWindow->m_iPopupHeight);
}

}  // namespace

namespace Win {

Backend& GetBackend()
{
    return Manager().GetBackend();
}

bool UseSdlBackend()
{
    // Null stands for the SDL back end.
    return Manager().SetBackend(nullptr);
}

HeadlessBackend* UseHeadlessBackend()
{
    // Fetched before the switch is tried, so it may be made even when open windows make SetBackend
    // refuse.
    HeadlessBackend& rkHeadless = Manager().GetHeadlessBackend();
    return Manager().SetBackend(&rkHeadless) ? &rkHeadless : nullptr;
}

void SetIdleHandler(std::function<void()> kHandler)
{
    Manager().SetIdleHandler(std::move(kHandler));
}

SDL_Surface* GetWindowSurface(HWND hWnd)
{
    WindowObject* pkWindow = Manager().Find(hWnd);
    // Only top-level windows have m_pkNative, so a child's handle gives null here just as an
    // unknown one does.
    return pkWindow && pkWindow->m_pkNative ? pkWindow->m_pkNative->GetSurface() : nullptr;
}

uint32_t GetNativeWindowId(HWND hWnd)
{
    WindowObject* pkWindow = Manager().Find(hWnd);
    return pkWindow && pkWindow->m_pkNative ? pkWindow->m_pkNative->GetId() : 0;
}

void SetPopupHeight(HWND hWnd, int iHeight)
{
    if (WindowObject* pkWindow = Manager().Find(hWnd))
    {
        // A negative height counts as 0, which closes the popup. The window is repainted either
        // way.
        pkWindow->m_iPopupHeight = std::max(0, iHeight);
        Manager().Invalidate(pkWindow);
    }
}

}  // namespace Win

ATOM RegisterClassExW(const WNDCLASSEXW* pkClass)
{
    return pkClass ? Manager().RegisterClass(*pkClass) : 0;
}

BOOL UnregisterClassW(const char16_t* acClassName, HINSTANCE)
{
    return acClassName && Manager().UnregisterClass(acClassName) ? TRUE : FALSE;
}

HWND CreateWindowExW(DWORD, const char16_t* acClassName, const char16_t* acWindowName, DWORD dwStyle, int x, int y,
                     int nWidth, int nHeight, HWND hParent, HMENU, HINSTANCE, void*)
{
    if (!acClassName)
        return nullptr;
    // A null title becomes empty and negative sizes become 0. The menu argument, which carries a
    // child's id in the system interface, is ignored here: set the id with SetWindowLongW and
    // GWL_ID.
    return Manager().Create(acClassName, acWindowName ? acWindowName : u"", dwStyle, x, y, std::max(0, nWidth),
                            std::max(0, nHeight), hParent);
}

BOOL DestroyWindow(HWND hWnd)
{
    return Manager().Destroy(hWnd) ? TRUE : FALSE;
}

BOOL IsWindow(HWND hWnd)
{
    return Manager().Find(hWnd) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    WindowObject* pkWindow = Lookup(hWnd);
    if (!pkWindow)
        return FALSE;
    // The answer is the visibility before the call, so FALSE can mean a window that was hidden as
    // well as a bad handle.
    const BOOL bWasVisible = pkWindow->m_bVisible ? TRUE : FALSE;
    // Every command other than SW_HIDE shows the window.
    pkWindow->m_bVisible = nCmdShow != SW_HIDE;
    if (pkWindow->m_pkNative)
        pkWindow->m_pkNative->Show(pkWindow->m_bVisible);
    Manager().Invalidate(pkWindow);
    return bWasVisible;
}

BOOL UpdateWindow(HWND hWnd)
{
    WindowObject* pkWindow = Lookup(hWnd);
    if (!pkWindow)
        return FALSE;
    Manager().Update(pkWindow);
    return TRUE;
}

HWND GetParent(HWND hWnd)
{
    WindowObject* pkWindow = Lookup(hWnd);
    // Null for a top-level window as well as for a bad handle; only the bad handle records an
    // error.
    return pkWindow && pkWindow->m_pkParent ? pkWindow->m_pkParent->m_hHandle : nullptr;
}

BOOL EnumChildWindows(HWND hParent, WNDENUMPROC pfnEnum, LPARAM lParam)
{
    WindowObject* pkParent = Lookup(hParent);
    if (!pkParent || !pfnEnum)
        return FALSE;
    // The handles are copied first because the callback may create or destroy children and so
    // change m_kChildren during the walk. Children made meanwhile are not visited.
    std::vector<HWND> kChildren;
    for (WindowObject* pkChild : pkParent->m_kChildren)
        kChildren.push_back(pkChild->m_hHandle);
    for (HWND hChild : kChildren)
    {
        // An earlier callback may have destroyed this child, so it is looked up again. A callback
        // that answers FALSE ends the walk, but the call still returns TRUE.
        if (Manager().Find(hChild) && !pfnEnum(hChild, lParam))
            break;
    }
    return TRUE;
}

int GetClassNameW(HWND hWnd, char16_t* acClassName, int nMaxCount)
{
    WindowObject* pkWindow = Lookup(hWnd);
    if (!pkWindow || !acClassName || nMaxCount <= 0)
        return 0;
    // With nMaxCount 5 the class name "Button" is cut to "Butt" and the answer is 4.
    const size_t uiLength = std::min<size_t>(pkWindow->m_kClassName.size(), static_cast<size_t>(nMaxCount - 1));
    pkWindow->m_kClassName.copy(acClassName, uiLength);
    acClassName[uiLength] = u'\0';
    return static_cast<int>(uiLength);
}

HWND GetActiveWindow()
{
    return Manager().GetActive();
}

LONG_PTR SetWindowLongW(HWND hWnd, int nIndex, LONG_PTR value)
{
    WindowObject* pkWindow = Lookup(hWnd);
    if (!pkWindow)
        return 0;
    LONG_PTR iOld = 0;
    switch (nIndex)
    {
    // After the swap, value holds the old id, which is what the caller gets back.
    case GWL_ID: std::swap(pkWindow->m_iId, value); return value;
    case GWL_USERDATA: std::swap(pkWindow->m_iUserData, value); return value;
    case GWL_STYLE:
        iOld = static_cast<LONG_PTR>(pkWindow->m_uiStyle);
        // Only the style bits change. m_bVisible stays as it was, so use ShowWindow to show or
        // hide.
        pkWindow->m_uiStyle = static_cast<DWORD>(value);
        Manager().Invalidate(pkWindow);
        return iOld;
    case GWL_WNDPROC:
        // SendMessageW calls m_pfnProc without testing it, so a null procedure must never be
        // stored.
        if (!value)
            return 0;
        // Whoever replaces the procedure keeps this answer and passes unhandled messages to it
        // through CallWindowProcW.
        iOld = reinterpret_cast<LONG_PTR>(pkWindow->m_pfnProc);
        pkWindow->m_pfnProc = reinterpret_cast<WNDPROC>(value);
        return iOld;
    default: return 0;
    }
}

LONG_PTR GetWindowLongW(HWND hWnd, int nIndex)
{
    WindowObject* pkWindow = Lookup(hWnd);
    if (!pkWindow)
        return 0;
    switch (nIndex)
    {
    case GWL_ID: return pkWindow->m_iId;
    case GWL_USERDATA: return pkWindow->m_iUserData;
    case GWL_STYLE: return static_cast<LONG_PTR>(pkWindow->m_uiStyle);
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(pkWindow->m_pfnProc);
    default: return 0;
    }
}

BOOL SetWindowTextW(HWND hWnd, const char16_t* acText)
{
    // Sent as a message so that the window's own procedure can react to the new text; the result
    // is TRUE only if that procedure answers non-zero.
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(acText)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hWnd, char16_t* acBuffer, int nMaxCount)
{
    // A negative count cast to the unsigned WPARAM would become a huge buffer size, so it is
    // raised to 0 first.
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(std::max(0, nMaxCount)),
                                         reinterpret_cast<LPARAM>(acBuffer)));
}

BOOL GetWindowRect(HWND hWnd, RECT* pkRect)
{
    WindowObject* pkWindow = Lookup(hWnd);
    if (!pkWindow || !pkRect)
        return FALSE;
    *pkRect = pkWindow->m_kRect;
    if (pkWindow->IsChild())
    {
        // A child's rectangle is moved by its top-level window's position: {10, 20, 110, 44} in a
        // window at (200, 100) becomes {210, 120, 310, 144}.
        const RECT& rkTop = Manager().GetTopLevel(pkWindow)->m_kRect;
        *pkRect = RECT{pkRect->left + rkTop.left, pkRect->top + rkTop.top, pkRect->right + rkTop.left,
                       pkRect->bottom + rkTop.top};
    }
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, RECT* pkRect)
{
    WindowObject* pkWindow = Lookup(hWnd);
    if (!pkWindow || !pkRect)
        return FALSE;
    *pkRect = RECT{0, 0, pkWindow->GetWidth(), pkWindow->GetHeight()};
    return TRUE;
}

LRESULT DefWindowProcW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Uses Find, so a message that arrives after its window is gone gets 0 without recording an
    // error.
    WindowObject* pkWindow = Manager().Find(hWnd);
    if (!pkWindow)
        return 0;
    switch (uMsg)
    {
    case WM_SETTEXT:
        pkWindow->m_kText = lParam ? reinterpret_cast<const char16_t*>(lParam) : u"";
        Manager().Invalidate(pkWindow);
        return TRUE;
    case WM_GETTEXT:
    {
        auto* acBuffer = reinterpret_cast<char16_t*>(lParam);
        // A size of 0 has no room even for the terminator, and wParam - 1 below would wrap to the
        // largest value.
        if (!acBuffer || wParam == 0)
            return 0;
        const size_t uiLength = std::min<size_t>(pkWindow->m_kText.size(), wParam - 1);
        pkWindow->m_kText.copy(acBuffer, uiLength);
        acBuffer[uiLength] = u'\0';
        return static_cast<LRESULT>(uiLength);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(pkWindow->m_kText.size());
    case WM_SETFONT:
        // Only the handle is stored and BeginPaint selects it at every paint, so the font must
        // outlive its use by the window.
        pkWindow->m_hFont = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            Manager().Invalidate(pkWindow);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(pkWindow->m_hFont);
    // A procedure that wants to keep its window open has to handle WM_CLOSE itself. pkWindow must
    // not be touched after the destroy.
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_PAINT:
    {
        // The empty pair still matters: BeginPaint fills a top-level window's background, so a
        // procedure that draws nothing shows a plain window.
        PAINTSTRUCT kPaint;
        BeginPaint(hWnd, &kPaint);
        EndPaint(hWnd, &kPaint);
        return 0;
    }
    default: return 0;
    }
}

LRESULT CallWindowProcW(WNDPROC pfnProc, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return pfnProc ? pfnProc(hWnd, uMsg, wParam, lParam) : 0;
}

LRESULT SendMessageW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    WindowObject* pkWindow = Lookup(hWnd);
    // Runs the procedure before returning. It may destroy the window, so pkWindow is not used
    // afterwards.
    return pkWindow ? pkWindow->m_pfnProc(hWnd, uMsg, wParam, lParam) : 0;
}

BOOL PostMessageW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // A null handle is allowed and posts a message that belongs to no window.
    if (hWnd && !Lookup(hWnd))
        return FALSE;
    Manager().Post(MSG{hWnd, uMsg, wParam, lParam});
    return TRUE;
}

void PostQuitMessage(int nExitCode)
{
    // Goes through the same Post as other messages, with the exit code in wParam for the loop to
    // read.
    Manager().Post(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(nExitCode), 0});
}

BOOL GetMessageW(MSG* pkMsg, HWND, UINT, UINT)
{
    // The window and the message range are ignored: a caller gets messages for all windows.
    return pkMsg ? Manager().GetMessage(*pkMsg) : -1;
}

BOOL TranslateMessage(const MSG*)
{
    // Makes no character messages; the call exists so that a usual message loop compiles and runs.
    return FALSE;
}

LRESULT DispatchMessageW(const MSG* pkMsg)
{
    if (!pkMsg || !pkMsg->hwnd || pkMsg->message == WM_QUIT)
        return 0;
    // If the window was destroyed while its message waited, the lookup in SendMessageW fails and
    // the message is dropped with 0.
    return SendMessageW(pkMsg->hwnd, pkMsg->message, pkMsg->wParam, pkMsg->lParam);
}

short GetKeyState(int nVirtKey)
{
    return Manager().GetKeyState(nVirtKey);
}

HWND SetFocus(HWND hWnd)
{
    return Manager().SetFocus(hWnd);
}

HWND GetFocus()
{
    return Manager().GetFocus();
}

HWND SetCapture(HWND hWnd)
{
    return Manager().SetCapture(hWnd);
}

BOOL ReleaseCapture()
{
    Manager().SetCapture(nullptr);
    return TRUE;
}

HWND GetCapture()
{
    return Manager().GetCapture();
}

BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL)
{
    WindowObject* pkWindow = Lookup(hWnd);
    if (!pkWindow)
        return FALSE;
    // The rectangle is ignored and the whole window is marked.
    Manager().Invalidate(pkWindow);
    return TRUE;
}

BOOL RedrawWindow(HWND hWnd, const RECT*, void*, UINT uFlags)
{
    WindowObject* pkWindow = Lookup(hWnd);
    if (!pkWindow)
        return FALSE;
    // Marking comes before updating, so one call with both flags covers the area it has just
    // invalidated.
    if (uFlags & RDW_INVALIDATE)
        Manager().Invalidate(pkWindow);
    if (uFlags & RDW_UPDATENOW)
        Manager().Update(pkWindow);
    return TRUE;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* pkPaint)
{
    WindowObject* pkWindow = Lookup(hWnd);
    if (!pkWindow || !pkPaint)
        return nullptr;
    const HDC hDC = MakeWindowContext(pkWindow);
    *pkPaint = PAINTSTRUCT{hDC, FALSE, RECT{0, 0, pkWindow->GetWidth(), pkWindow->GetHeight()}};
    // Only top-level windows are filled. The fill covers the whole surface, which the children
    // share, so they have to be painted after it.
    if (!pkWindow->IsChild() && pkWindow->m_bHasBackground)
    {
        SDL_Surface* pkSurface = pkWindow->m_pkNative->GetSurface();
        // SDL_MapRGB converts the colour to the surface's pixel format, whose channel order can
        // differ from COLORREF's.
        SDL_FillRect(pkSurface, nullptr,
                     SDL_MapRGB(pkSurface->format, static_cast<Uint8>(GetRValue(pkWindow->m_uiBackground)),
                                static_cast<Uint8>(GetGValue(pkWindow->m_uiBackground)),
                                static_cast<Uint8>(GetBValue(pkWindow->m_uiBackground))));
        pkPaint->fErase = TRUE;
    }
    // Each paint has a new context, so the window's font is selected every time. GetDC does not do
    // this: its callers select a font themselves.
    if (pkWindow->m_hFont)
        SelectObject(hDC, pkWindow->m_hFont);
    return hDC;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* pkPaint)
{
    // The window handle is not needed, so the context is destroyed even if the window went away
    // during painting.
    if (pkPaint)
        Win::DestroyContext(pkPaint->hdc);
    return TRUE;
}

HDC GetDC(HWND hWnd)
{
    WindowObject* pkWindow = Lookup(hWnd);
    // Each call makes another context, without filling the background; pair it with ReleaseDC.
    return pkWindow ? MakeWindowContext(pkWindow) : nullptr;
}

int ReleaseDC(HWND, HDC hDC)
{
    Win::DestroyContext(hDC);
    return 1;
}

BOOL SystemParametersInfoW(UINT uAction, UINT, void* pvParam, UINT)
{
    if (uAction != SPI_GETWORKAREA || !pvParam)
        return FALSE;
    // With the SDL back end this may be the call that starts video; FALSE then also covers a start
    // that failed.
    return Manager().GetBackend().GetWorkArea(*static_cast<RECT*>(pvParam)) ? TRUE : FALSE;
}
