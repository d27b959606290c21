#pragma once

#include "platform/win/NativeWindow.h"
#include "platform/win/WinTypes.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace Win {

// Where the window layer's windows appear and its input comes from. Input
// arrives as SDL events in either back end, so the same translation into
// messages serves both.
class Backend
{
public:
    virtual ~Backend() = default;

    // A top-level window with a client area of w x h at (x, y) on the
    // screen (CW_USEDEFAULT: where the back end likes), hidden until Show;
    // null with rkError set when it cannot be made.
    virtual std::unique_ptr<NativeWindow> OpenWindow(const std::string& rkTitleUtf8, int x, int y, int w, int h,
                                                     std::string& rkError) = 0;

    // The next input event; waits up to iTimeoutMs for one. False when none
    // came.
    virtual bool NextEvent(SDL_Event& rkEvent, int iTimeoutMs) = 0;
    // False when no event can come without the program asking for one (the
    // headless back end): waiting would never end.
    virtual bool CanWait() const = 0;

    // The primary display's modes in the back end's order; false with
    // rkError set when the display cannot be asked.
    virtual bool GetDisplayModes(std::vector<DEVMODEW>& rkModes, std::string& rkError) = 0;
    // The part of the primary display that windows may use.
    virtual bool GetWorkArea(RECT& rkArea) = 0;
};

}  // namespace Win
