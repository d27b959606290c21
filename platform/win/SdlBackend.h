#pragma once

#include "platform/win/Backend.h"

namespace Win {

// The back end on SDL's video subsystem: a window per top-level window with
// its client area drawn into the window's surface, input from SDL's event
// queue, the display modes SDL lists for display 0. The video subsystem is
// held only while a window exists or a question is asked of the display.
class SdlBackend : public Backend
{
public:
    std::unique_ptr<NativeWindow> OpenWindow(const std::string& rkTitleUtf8, int x, int y, int w, int h,
                                             std::string& rkError) override;
    bool NextEvent(SDL_Event& rkEvent, int iTimeoutMs) override;
    bool CanWait() const override { return true; }
    bool GetDisplayModes(std::vector<DEVMODEW>& rkModes, std::string& rkError) override;
    bool GetWorkArea(RECT& rkArea) override;
};

}  // namespace Win
