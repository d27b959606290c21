/*
 * Emulates Win32 windowing on a back end that delivers SDL events. Create makes a window from a
 * registered class and stores it under a number that serves as its handle; Destroy removes it
 * together with its children. GetMessage drives the rest: it hands out posted messages first, then
 * turns one input event into messages, then paints one invalid top-level window, and only then
 * goes idle. Window procedures run during creation, destruction, focus changes and painting and
 * may destroy windows, so a pointer held across such a call can be stale, while a handle can be
 * looked up again with Find.
 */
#include "platform/win/WindowManager.h"

#include "platform/win/Controls.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/SdlBackend.h"
#include "platform/win/WinApi.h"
#include "platform/win/WinError.h"

#include "base/text/TextConversion.h"

#include <algorithm>

namespace Win {

namespace {

// How long GetMessageW waits for input in one go before it calls the idle
// handler again.
const int WAIT_STEP_MS = 50;

// Gives 0 for a key without an entry here, and Translate then posts no message. Letters and digits
// therefore produce no WM_KEYDOWN, and both Enter keys look the same to a window.
WPARAM VirtualKey(SDL_Keycode eKey)
{
    switch (eKey)
    {
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    default: return 0;
    }
}

// The right and bottom edges are outside, so neighbours sharing an edge never both claim a pixel:
// with left 10 and right 20, x = 19 is inside and x = 20 is not.
bool Contains(const RECT& rkRect, int x, int y)
{
    return x >= rkRect.left && x < rkRect.right && y >= rkRect.top && y < rkRect.bottom;
}

}  // namespace

WindowObject* FindWindowObject(HWND hWnd)
{
    return WindowManager::Get().Find(hWnd);
}

WindowManager& WindowManager::Get()
{
    // Never destroyed: at the program's end (an exit from inside a display
    // error handler among others) no window is taken down through a display
    // that may be gone.
    static WindowManager* s_pkManager = new WindowManager;
    return *s_pkManager;
}

WindowManager::WindowManager()
    : m_uiNextHandle(1), m_hFocus(nullptr), m_hCapture(nullptr), m_uiModifiers(0),
      m_pkSdlBackend(std::make_unique<SdlBackend>()), m_pkBackend(m_pkSdlBackend.get())
{
}

// The back end can change only while no window exists, since open windows hold native windows made
// by the current one. Until then the call succeeds only for the back end already in use. Null
// selects the SDL one. The pointer is not owned, so a caller's back end must outlive its use here.
bool WindowManager::SetBackend(Backend* pkBackend)
{
    if (!m_kWindows.empty())
        return pkBackend == m_pkBackend;
    m_pkBackend = pkBackend ? pkBackend : m_pkSdlBackend.get();
    return true;
}

HeadlessBackend& WindowManager::GetHeadlessBackend()
{
    if (!m_pkHeadlessBackend)
        m_pkHeadlessBackend = std::make_unique<HeadlessBackend>();
    return *m_pkHeadlessBackend;
}

ATOM WindowManager::RegisterClass(const WNDCLASSEXW& rkClass)
{
    if (!rkClass.lpszClassName || !rkClass.lpfnWndProc)
    {
        SetError(ERROR_CANNOT_FIND_WND_CLASS, "a window class needs a name and a procedure");
        return 0;
    }
    const std::u16string kName(rkClass.lpszClassName);
    if (m_kClasses.count(kName))
    {
        SetError(ERROR_CLASS_ALREADY_EXISTS, "");
        return 0;
    }
    // The brush is stored as a handle and read whenever a top-level window of the class is
    // created, so it has to stay alive until then.
    m_kClasses[kName] = WindowClass{rkClass.style, rkClass.lpfnWndProc, rkClass.hbrBackground};
    return static_cast<ATOM>(m_kClasses.size());
}

bool WindowManager::UnregisterClass(const std::u16string& rkName)
{
    return m_kClasses.erase(rkName) == 1;
}

HWND WindowManager::Create(const std::u16string& rkClassName, const std::u16string& rkTitle, DWORD uiStyle, int x,
                           int y, int w, int h, HWND hParent)
{
    RegisterControlClasses();
    const auto kClass = m_kClasses.find(rkClassName);
    if (kClass == m_kClasses.end())
    {
        SetError(ERROR_CANNOT_FIND_WND_CLASS, "");
        return nullptr;
    }
    WindowObject* pkParent = Find(hParent);
    const bool bChild = (uiStyle & WS_CHILD) != 0;
    if (bChild && !pkParent)
    {
        SetError(ERROR_INVALID_WINDOW_HANDLE, "a child window needs a parent");
        return nullptr;
    }

    auto pkWindow = std::make_unique<WindowObject>();
    // Numbers start at 1 and are not reused, so a null or stale handle finds no window rather than
    // a newer one.
    pkWindow->m_hHandle = reinterpret_cast<HWND>(m_uiNextHandle++);
    pkWindow->m_kClassName = rkClassName;
    pkWindow->m_pfnProc = kClass->second.m_pfnProc;
    pkWindow->m_uiStyle = uiStyle;
    pkWindow->m_kText = rkTitle;
    pkWindow->m_bVisible = (uiStyle & WS_VISIBLE) != 0;
    if (bChild)
    {
        // A parent that is itself a child already has its rectangle in top-level coordinates, so
        // its corner is added: x = 5 in a child at left 100 gives 105. A top-level parent adds
        // nothing, as its rectangle is a screen position.
        const int iLeft = pkParent->IsChild() ? pkParent->m_kRect.left : 0;
        const int iTop = pkParent->IsChild() ? pkParent->m_kRect.top : 0;
        pkWindow->m_kRect = RECT{iLeft + x, iTop + y, iLeft + x + w, iTop + y + h};
        pkWindow->m_pkParent = pkParent;
    }
    else
    {
        const int iLeft = x == CW_USEDEFAULT ? 0 : x;
        const int iTop = y == CW_USEDEFAULT ? 0 : y;
        pkWindow->m_kRect = RECT{iLeft, iTop, iLeft + w, iTop + h};
        if (GdiObject* pkBrush = reinterpret_cast<GdiObject*>(kClass->second.m_hBackground))
        {
            pkWindow->m_uiBackground = pkBrush->m_uiColor;
            pkWindow->m_bHasBackground = true;
        }
        std::string kError;
        Wm3::String kTitle;
        Wm3::Utf16ToUtf8(kTitle, rkTitle.c_str());
        // The back end gets x and y as passed, CW_USEDEFAULT included, while m_kRect holds 0 in
        // that case. On failure the window is not in the map yet, so returning frees it without
        // any message.
        pkWindow->m_pkNative = m_pkBackend->OpenWindow(std::string(kTitle), x, y, w, h, kError);
        if (!pkWindow->m_pkNative)
        {
            SetError(ERROR_BACKEND_FAILED, kError);
            return nullptr;
        }
        // The first window of a new session: what an earlier message loop
        // left behind (its WM_QUIT above all) is not for this one.
        const bool bFirst = std::none_of(m_kWindows.begin(), m_kWindows.end(),
                                         [](const auto& rkEntry) { return !rkEntry.second->IsChild(); });
        if (bFirst)
            m_kPosted.clear();
        pkWindow->m_bInvalid = true;
    }

    const HWND hWnd = pkWindow->m_hHandle;
    WindowObject* pkCreated = pkWindow.get();
    // Entered before WM_CREATE so that the procedure can already use its handle, for instance as
    // the parent of controls it makes.
    m_kWindows[reinterpret_cast<uintptr_t>(hWnd)] = std::move(pkWindow);
    if (pkParent)
        pkParent->m_kChildren.push_back(pkCreated);
    if (pkCreated->m_pfnProc(hWnd, WM_CREATE, 0, 0) == -1)
    {
        Destroy(hWnd);
        // Set after Destroy, which reports an error of its own when the procedure has already
        // destroyed the window.
        SetError(ERROR_BACKEND_FAILED, "the window refused its creation");
        return nullptr;
    }
    if (WindowObject* pkMade = Find(hWnd); pkMade && pkMade->m_pkNative && pkMade->m_bVisible)
        pkMade->m_pkNative->Show(true);
    Invalidate(pkCreated);
    return hWnd;
}

bool WindowManager::Destroy(HWND hWnd)
{
    WindowObject* pkWindow = Find(hWnd);
    if (!pkWindow)
    {
        SetError(ERROR_INVALID_WINDOW_HANDLE, "");
        return false;
    }
    pkWindow->m_pfnProc(hWnd, WM_DESTROY, 0, 0);
    // WM_DESTROY may have destroyed the window itself.
    pkWindow = Find(hWnd);
    if (!pkWindow)
        return true;
    // A copy, because each child's Destroy removes it from m_kChildren, which would upset a loop
    // over the original. Children go while the parent still exists, since their Destroy reaches it
    // through m_pkParent.
    const std::vector<WindowObject*> kChildren = pkWindow->m_kChildren;
    for (WindowObject* pkChild : kChildren)
        Destroy(pkChild->m_hHandle);
    if (m_hFocus == hWnd)
        m_hFocus = nullptr;
    if (m_hCapture == hWnd)
        m_hCapture = nullptr;
    if (WindowObject* pkParent = pkWindow->m_pkParent)
    {
        auto& rkSiblings = pkParent->m_kChildren;
        rkSiblings.erase(std::remove(rkSiblings.begin(), rkSiblings.end(), pkWindow), rkSiblings.end());
        Invalidate(pkParent);
    }
    // Frees the object together with the native window and control state it owns; pkWindow dangles
    // from here on.
    m_kWindows.erase(reinterpret_cast<uintptr_t>(hWnd));
    return true;
}

WindowObject* WindowManager::Find(HWND hWnd) const
{
    const auto kFound = m_kWindows.find(reinterpret_cast<uintptr_t>(hWnd));
    return kFound == m_kWindows.end() ? nullptr : kFound->second.get();
}

WindowObject* WindowManager::GetTopLevel(WindowObject* pkWindow) const
{
    while (pkWindow && pkWindow->m_pkParent)
        pkWindow = pkWindow->m_pkParent;
    return pkWindow;
}

// The map is ordered by handle and handles only grow, so searching from the end finds the newest
// top-level window: with top-level windows 1 and 4 and child 5 it gives 4.
HWND WindowManager::GetActive() const
{
    for (auto kEntry = m_kWindows.rbegin(); kEntry != m_kWindows.rend(); ++kEntry)
    {
        if (!kEntry->second->IsChild())
            return kEntry->second->m_hHandle;
    }
    return nullptr;
}

// Gives 1 for a message, 0 for WM_QUIT, and -1 when nothing is left to do and the back end cannot
// wait for input.
int WindowManager::GetMessage(MSG& rkMsg)
{
    for (;;)
    {
        if (!m_kPosted.empty())
        {
            rkMsg = m_kPosted.front();
            m_kPosted.pop_front();
            return rkMsg.message == WM_QUIT ? 0 : 1;
        }
        // Either call may have led to new posted messages, so the queue is looked at again first.
        // Input comes before painting, so a burst of events that invalidates a window several
        // times can end in one paint.
        if (ReadInput(0) || PaintInvalid())
            continue;
        if (m_kIdleHandler)
        {
            m_kIdleHandler();
            if (ReadInput(0) || !m_kPosted.empty() || PaintInvalid())
                continue;
        }
        if (!m_pkBackend->CanWait())
            return -1;
        ReadInput(WAIT_STEP_MS);
    }
}

// One event at a time: where it goes (the focus, the capture, the window
// under the mouse) depends on what the messages before it did.
bool WindowManager::ReadInput(int iTimeoutMs)
{
    SDL_Event kEvent;
    if (!m_pkBackend->NextEvent(kEvent, iTimeoutMs))
        return false;
    Translate(kEvent);
    return true;
}

void WindowManager::Translate(const SDL_Event& rkEvent)
{
    auto FindTop = [this](Uint32 uiId) -> WindowObject* {
        for (const auto& rkEntry : m_kWindows)
        {
            if (rkEntry.second->m_pkNative && rkEntry.second->m_pkNative->GetId() == uiId)
                return rkEntry.second.get();
        }
        return Find(GetActive());
    };
    switch (rkEvent.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        WindowObject* pkTop = FindTop(rkEvent.key.windowID);
        // Stored before the key is filtered: Shift has no entry in VirtualKey, yet GetKeyState
        // must learn of it.
        m_uiModifiers = rkEvent.key.keysym.mod;
        const WPARAM uiKey = VirtualKey(rkEvent.key.keysym.sym);
        if (!pkTop || uiKey == 0)
            return;
        WindowObject* pkFocus = Find(m_hFocus);
        // The focus counts only when it lies in the window the event came from; otherwise that
        // top-level window gets the key itself.
        const HWND hTarget = pkFocus && GetTopLevel(pkFocus) == pkTop ? m_hFocus : pkTop->m_hHandle;
        Post(MSG{hTarget, rkEvent.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP, uiKey, 1});
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (rkEvent.button.button == SDL_BUTTON_LEFT)
            PostMouse(FindTop(rkEvent.button.windowID),
                      rkEvent.type == SDL_MOUSEBUTTONDOWN ? WM_LBUTTONDOWN : WM_LBUTTONUP, rkEvent.button.x,
                      rkEvent.button.y, rkEvent.type == SDL_MOUSEBUTTONDOWN ? MK_LBUTTON : 0);
        return;
    case SDL_MOUSEMOTION:
        PostMouse(FindTop(rkEvent.motion.windowID), WM_MOUSEMOVE, rkEvent.motion.x, rkEvent.motion.y,
                  (rkEvent.motion.state & SDL_BUTTON_LMASK) ? MK_LBUTTON : 0);
        return;
    case SDL_WINDOWEVENT:
        if (WindowObject* pkTop = FindTop(rkEvent.window.windowID))
        {
            if (rkEvent.window.event == SDL_WINDOWEVENT_CLOSE)
                Post(MSG{pkTop->m_hHandle, WM_CLOSE, 0, 0});
            else if (rkEvent.window.event == SDL_WINDOWEVENT_EXPOSED)
                Invalidate(pkTop);
        }
        return;
    default:
        return;
    }
}

// Popups are tried first because they are painted over their siblings, and going backwards finds
// the child painted last. With a rectangle from y = 10 to 30 and a popup of 60, the first pass
// accepts y up to 89. A point outside the visible children belongs to pkTop.
WindowObject* WindowManager::HitTest(WindowObject* pkTop, int x, int y) const
{
    for (auto kChild = pkTop->m_kChildren.rbegin(); kChild != pkTop->m_kChildren.rend(); ++kChild)
    {
        WindowObject* pkChild = *kChild;
        RECT kArea = pkChild->m_kRect;
        kArea.bottom += pkChild->m_iPopupHeight;
        if (pkChild->m_bVisible && pkChild->m_iPopupHeight > 0 && Contains(kArea, x, y))
            return pkChild;
    }
    for (auto kChild = pkTop->m_kChildren.rbegin(); kChild != pkTop->m_kChildren.rend(); ++kChild)
    {
        if ((*kChild)->m_bVisible && Contains((*kChild)->m_kRect, x, y))
            return *kChild;
    }
    return pkTop;
}

void WindowManager::PostMouse(WindowObject* pkTop, UINT uiMessage, int x, int y, WPARAM wParam)
{
    if (!pkTop)
        return;
    WindowObject* pkTarget = Find(m_hCapture);
    if (!pkTarget || GetTopLevel(pkTarget) != pkTop)
        pkTarget = HitTest(pkTop, x, y);
    const int iLeft = pkTarget->IsChild() ? pkTarget->m_kRect.left : 0;
    const int iTop = pkTarget->IsChild() ? pkTarget->m_kRect.top : 0;
    // The position is relative to the target: for a child at left 100, top 40, the point (110, 45)
    // becomes (10, 5). Under capture the mouse may be left of or above the child, and the halves
    // then carry negative 16-bit values.
    Post(MSG{pkTarget->m_hHandle, uiMessage, wParam, MAKELPARAM(x - iLeft, y - iTop)});
}

HWND WindowManager::SetFocus(HWND hWnd)
{
    const HWND hOld = GetFocus();
    if (hWnd && !Find(hWnd))
        return nullptr;
    if (hOld == hWnd)
        return hOld;
    // Changed before WM_KILLFOCUS so that the old window's procedure already sees the new focus.
    // That procedure may move the focus again or destroy hWnd, hence the second test before
    // WM_SETFOCUS.
    m_hFocus = hWnd;
    if (hOld)
        SendMessageW(hOld, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    if (hWnd && m_hFocus == hWnd)
        SendMessageW(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld), 0);
    return hOld;
}

HWND WindowManager::SetCapture(HWND hWnd)
{
    const HWND hOld = GetCapture();
    m_hCapture = Find(hWnd) ? hWnd : nullptr;
    return hOld;
}

short WindowManager::GetKeyState(int iKey) const
{
    // Shift is the only key answered for, as of the last key event translated. The set high bit
    // makes the result negative, as in Win32.
    if (iKey == static_cast<int>(VK_SHIFT))
        return (m_uiModifiers & KMOD_SHIFT) ? static_cast<short>(0x8000) : 0;
    return 0;
}

void WindowManager::Invalidate(WindowObject* pkWindow)
{
    if (WindowObject* pkTop = GetTopLevel(pkWindow))
        pkTop->m_bInvalid = true;
}

void WindowManager::Update(WindowObject* pkWindow)
{
    WindowObject* pkTop = GetTopLevel(pkWindow);
    if (pkTop && pkTop->m_bInvalid)
        Paint(pkTop);
}

bool WindowManager::PaintInvalid()
{
    for (const auto& rkEntry : m_kWindows)
    {
        if (rkEntry.second->m_pkNative && rkEntry.second->m_bInvalid)
        {
            Paint(rkEntry.second.get());
            // Stops after one window because painting may erase map entries and break the
            // iterator; another invalid window waits for the next call.
            return true;
        }
    }
    return false;
}

void WindowManager::Paint(WindowObject* pkTop)
{
    // Cleared first so that an Invalidate during painting stays set and leads to another paint.
    pkTop->m_bInvalid = false;
    const HWND hTop = pkTop->m_hHandle;
    SendMessageW(hTop, WM_PAINT, 0, 0);
    // Children in the order they were made; windows reaching over their
    // siblings last. A procedure may destroy windows while it paints.
    std::vector<HWND> kOrder;
    if (WindowObject* pkStill = Find(hTop))
    {
        for (WindowObject* pkChild : pkStill->m_kChildren)
            if (pkChild->m_bVisible && pkChild->m_iPopupHeight == 0)
                kOrder.push_back(pkChild->m_hHandle);
        for (WindowObject* pkChild : pkStill->m_kChildren)
            if (pkChild->m_bVisible && pkChild->m_iPopupHeight > 0)
                kOrder.push_back(pkChild->m_hHandle);
    }
    for (HWND hChild : kOrder)
        SendMessageW(hChild, WM_PAINT, 0, 0);
    if (WindowObject* pkStill = Find(hTop))
        pkStill->m_pkNative->Present();
}

}  // namespace Win
