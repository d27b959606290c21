#pragma once

#include <SDL.h>

#include <cstdint>

namespace Win {

// The back end's part of a top-level window: the surface its client area is
// drawn into and the way that surface reaches the screen.
class NativeWindow
{
public:
    virtual ~NativeWindow() = default;

    // The client area's pixels (never null while the window exists).
    virtual SDL_Surface* GetSurface() = 0;
    // Shows what was drawn into the surface.
    virtual void Present() = 0;
    virtual void Show(bool bShow) = 0;
    // The id the back end's events carry for this window.
    virtual uint32_t GetId() const = 0;
};

}  // namespace Win
