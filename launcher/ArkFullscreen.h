#pragma once

#include "platform/arbor/display/DisplayMode.h"

#include <vector>

namespace Wm3 {

// The primary display's modes of at least 640 x 480, in the order the
// display lists them (duplicates kept), with questions about them by
// resolution, the best listed mode for a requested one, and a temporary
// switch of the display to a mode. A display that lists no such mode gives
// the single mode 640 x 480, 32 bits, 60 Hz.
class ArkFullscreen
{
public:
    // Enumerates at once.
    ArkFullscreen();

    std::vector<DisplayMode> GetDisplayModes() const { return m_kModes; }

    // Appends each resolution of the list that rkResolutions does not hold
    // yet, in order of first appearance, as {width, height, true, 0, 0}.
    void GetDiscreteResolutions(std::vector<DisplayMode>& rkResolutions) const;
    // The distinct refresh rates of at least 50 Hz of that resolution.
    std::vector<int> GetFrequenciesForResolution(int iWidth, int iHeight) const;
    // The distinct colour depths of at least 16 bits of that resolution.
    std::vector<int> GetDepthForResolution(int iWidth, int iHeight) const;

    // True when the width is not 0 and a listed mode has the same width,
    // height, depth and refresh rate.
    bool ExistsDisplayMode(const DisplayMode& rkMode) const;
    // The listed mode of the requested size and depth (16 for 0) with the
    // highest rate that is at most the requested one (at least 60); of equal
    // rates the later in the list. Width 0 when there is none.
    DisplayMode FindDisplayMode(const DisplayMode& rkRequest) const;
    // Switches the display to a listed mode for as long as the program shows
    // full screen; false, logged, for a mode not listed or a refused switch.
    bool SetDisplayMode(const DisplayMode& rkMode) const;
    // Back to the desktop's mode.
    bool ResetDisplayMode() const;

protected:
    void EnumModes();

private:
    std::vector<DisplayMode> m_kModes;
};

}  // namespace Wm3
