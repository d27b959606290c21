#pragma once

namespace Wm3 {

// How the frame buffer of a display is made: its colour format, the refresh
// rate in Hz and whether it is shown full screen. A default-constructed
// record asks for 32-bit colour at 60 Hz in a window.
struct BufferParams
{
    // Colour formats.
    static constexpr int COLOR_FORMAT_16_BIT = 1;  // 5 bits red, 6 green, 5 blue
    static constexpr int COLOR_FORMAT_32_BIT = 3;  // 8 bits each of alpha, red, green, blue

    int ColorFormat = COLOR_FORMAT_32_BIT;
    int RefreshRate = 60;
    bool Fullscreen = false;
};

}  // namespace Wm3
