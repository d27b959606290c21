#pragma once

#include "platform/win/Backend.h"

#include <deque>

namespace Win {

// The back end without a display: windows are surfaces in memory, input is
// the SDL events a test pushes, the display modes and the work area are what
// the test sets (a common desktop's by default). Once its events are spent,
// GetMessageW answers -1 instead of waiting.
class HeadlessBackend : public Backend
{
public:
    HeadlessBackend();

    // Input for the next GetMessageW calls, as SDL would give it. An event
    // whose window id names no window goes to the active window.
    void PushEvent(const SDL_Event& rkEvent);
    bool HasEvents() const { return !m_kEvents.empty(); }

    void SetDisplayModes(const std::vector<DEVMODEW>& rkModes) { m_kModes = rkModes; }
    void SetWorkArea(const RECT& rkArea) { m_kWorkArea = rkArea; }
    // With false, GetDisplayModes fails as a display that cannot be asked.
    void SetDisplayAvailable(bool bAvailable) { m_bDisplayAvailable = bAvailable; }

    std::unique_ptr<NativeWindow> OpenWindow(const std::string& rkTitleUtf8, int x, int y, int w, int h,
                                             std::string& rkError) override;
    bool NextEvent(SDL_Event& rkEvent, int iTimeoutMs) override;
    bool CanWait() const override { return false; }
    bool GetDisplayModes(std::vector<DEVMODEW>& rkModes, std::string& rkError) override;
    bool GetWorkArea(RECT& rkArea) override;

    // The default modes: 640 x 480 to 1280 x 1024 at 16 and 32 bits, 60 and
    // 75 Hz.
    static std::vector<DEVMODEW> GetDefaultModes();
    static DEVMODEW MakeMode(int iWidth, int iHeight, int iBits, int iRate);

private:
    std::deque<SDL_Event> m_kEvents;
    std::vector<DEVMODEW> m_kModes;
    RECT m_kWorkArea;
    bool m_bDisplayAvailable;
    uint32_t m_uiNextWindowId;
};

}  // namespace Win
