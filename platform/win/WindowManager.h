#pragma once

#include "platform/win/Backend.h"
#include "platform/win/HeadlessBackend.h"
#include "platform/win/WindowObject.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Win {

// The state of the window layer on its one thread: window classes, windows
// by handle, the posted messages, focus and capture, the back end and the
// painting of top-level windows. The calls of WinApi.h work through it.
class WindowManager
{
public:
    static WindowManager& Get();

    Backend& GetBackend() { return *m_pkBackend; }
    bool SetBackend(Backend* pkBackend);
    HeadlessBackend& GetHeadlessBackend();
    void SetIdleHandler(std::function<void()> kHandler) { m_kIdleHandler = std::move(kHandler); }

    struct WindowClass
    {
        UINT m_uiStyle;
        WNDPROC m_pfnProc;
        HBRUSH m_hBackground;
    };
    ATOM RegisterClass(const WNDCLASSEXW& rkClass);
    bool UnregisterClass(const std::u16string& rkName);

    HWND Create(const std::u16string& rkClassName, const std::u16string& rkTitle, DWORD uiStyle, int x, int y, int w,
                int h, HWND hParent);
    bool Destroy(HWND hWnd);
    WindowObject* Find(HWND hWnd) const;
    WindowObject* GetTopLevel(WindowObject* pkWindow) const;
    HWND GetActive() const;

    void Post(const MSG& rkMsg) { m_kPosted.push_back(rkMsg); }
    int GetMessage(MSG& rkMsg);

    HWND SetFocus(HWND hWnd);
    HWND GetFocus() const { return Find(m_hFocus) ? m_hFocus : nullptr; }
    HWND SetCapture(HWND hWnd);
    HWND GetCapture() const { return Find(m_hCapture) ? m_hCapture : nullptr; }
    short GetKeyState(int iKey) const;

    void Invalidate(WindowObject* pkWindow);
    // Paints the top-level window of pkWindow at once when it waits for it.
    void Update(WindowObject* pkWindow);

private:
    WindowManager();

    // Turns a back-end event into posted messages.
    void Translate(const SDL_Event& rkEvent);
    void PostMouse(WindowObject* pkTop, UINT uiMessage, int x, int y, WPARAM wParam);
    WindowObject* HitTest(WindowObject* pkTop, int x, int y) const;
    bool PaintInvalid();
    void Paint(WindowObject* pkTop);
    // Translates the back end's next event; false when none came.
    bool ReadInput(int iTimeoutMs);

    std::map<std::u16string, WindowClass> m_kClasses;
    std::map<uintptr_t, std::unique_ptr<WindowObject>> m_kWindows;
    uintptr_t m_uiNextHandle;
    std::deque<MSG> m_kPosted;
    HWND m_hFocus;
    HWND m_hCapture;
    Uint16 m_uiModifiers;
    std::function<void()> m_kIdleHandler;
    std::unique_ptr<Backend> m_pkSdlBackend;
    std::unique_ptr<HeadlessBackend> m_pkHeadlessBackend;
    Backend* m_pkBackend;
};

}  // namespace Win
