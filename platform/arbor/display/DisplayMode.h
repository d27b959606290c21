#pragma once

namespace Wm3 {

// One display mode, a plain record passed by value: the size in pixels,
// whether it is shown full screen, the colour depth in bits per pixel and the
// refresh rate in Hz.
struct DisplayMode
{
    int Width = 0;
    int Height = 0;
    bool Fullscreen = false;
    int BitsPerPixel = 0;
    int RefreshRate = 0;
};

}  // namespace Wm3
