/*
 * Copies the primary display's mode list once, when the object is built, and answers the
 * resolution, rate, depth and best-mode questions from that copy. A change in what the display
 * offers is therefore seen only by a newly built object. FindDisplayMode turns a loose request
 * into a listed mode, and SetDisplayMode accepts listed modes only, so the two are meant to be
 * chained. ResetDisplayMode needs neither the list nor an earlier switch.
 */
#include "launcher/ArkFullscreen.h"

#include "base/log/Log.h"
#include "platform/win/WinApi.h"

#include <algorithm>

namespace Wm3 {

namespace {

// The size minimums filter the list itself, the rate and depth minimums only the value queries. An
// 8-bit mode is thus in the list and can be found, though GetDepthForResolution leaves it out.
const int MIN_WIDTH = 640;
const int MIN_HEIGHT = 480;
const int MIN_RATE = 50;
const int MIN_DEPTH = 16;
const DisplayMode FALLBACK_MODE{640, 480, true, 32, 60};

// The distinct values of one field, of at least iMinimum, among the modes of
// a resolution, in order of first appearance.
std::vector<int> DistinctValues(const std::vector<DisplayMode>& rkModes, int iWidth, int iHeight,
                                int DisplayMode::*piField, int iMinimum)
{
    // Rates 60, 75, 60 and 30 with a minimum of 50 give 60, 75.
    std::vector<int> kValues;
    for (const DisplayMode& rkMode : rkModes)
    {
        const int iValue = rkMode.*piField;
        if (rkMode.Width == iWidth && rkMode.Height == iHeight && iValue >= iMinimum &&
            std::find(kValues.begin(), kValues.end(), iValue) == kValues.end())
            kValues.push_back(iValue);
    }
    return kValues;
}

}  // namespace

ArkFullscreen::ArkFullscreen()
{
    EnumModes();
}

void ArkFullscreen::EnumModes()
{
    LogError("Enumerating screen modes");
    m_kModes.clear();
    DEVMODEW kMode{};
    // The size must be set before the first call, as it tells Windows which layout of the
    // structure it may fill.
    kMode.dmSize = sizeof(DEVMODEW);
    kMode.dmDriverExtra = 0;
    // Index 0 makes Windows read the modes afresh; the call fails past the last index, which ends
    // the loop.
    for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &kMode); ++i)
    {
        if (kMode.dmPelsWidth >= static_cast<DWORD>(MIN_WIDTH) && kMode.dmPelsHeight >= static_cast<DWORD>(MIN_HEIGHT))
            m_kModes.push_back(DisplayMode{static_cast<int>(kMode.dmPelsWidth), static_cast<int>(kMode.dmPelsHeight),
                                           true, static_cast<int>(kMode.dmBitsPerPel),
                                           static_cast<int>(kMode.dmDisplayFrequency)});
    }
    if (m_kModes.empty())
        m_kModes.push_back(FALLBACK_MODE);
}

void ArkFullscreen::GetDiscreteResolutions(std::vector<DisplayMode>& rkResolutions) const
{
    for (const DisplayMode& rkMode : m_kModes)
    {
        // The search covers what the caller passed in as well, so a second call with the same
        // vector adds nothing.
        const bool bKnown = std::any_of(rkResolutions.begin(), rkResolutions.end(), [&](const DisplayMode& rkHeld) {
            return rkHeld.Width == rkMode.Width && rkHeld.Height == rkMode.Height;
        });
        if (!bKnown)
            rkResolutions.push_back(DisplayMode{rkMode.Width, rkMode.Height, true, 0, 0});
    }
}

std::vector<int> ArkFullscreen::GetFrequenciesForResolution(int iWidth, int iHeight) const
{
    return DistinctValues(m_kModes, iWidth, iHeight, &DisplayMode::RefreshRate, MIN_RATE);
}

std::vector<int> ArkFullscreen::GetDepthForResolution(int iWidth, int iHeight) const
{
    return DistinctValues(m_kModes, iWidth, iHeight, &DisplayMode::BitsPerPixel, MIN_DEPTH);
}

bool ArkFullscreen::ExistsDisplayMode(const DisplayMode& rkMode) const
{
    // Width 0 is how FindDisplayMode reports that it found nothing.
    if (rkMode.Width == 0)
        return false;
    return std::any_of(m_kModes.begin(), m_kModes.end(), [&](const DisplayMode& rkListed) {
        return rkListed.Width == rkMode.Width && rkListed.Height == rkMode.Height &&
               rkListed.BitsPerPixel == rkMode.BitsPerPixel && rkListed.RefreshRate == rkMode.RefreshRate;
    });
}

DisplayMode ArkFullscreen::FindDisplayMode(const DisplayMode& rkRequest) const
{
    // Rate 0 lets the first fitting mode in; from then on the held rate is the bar to reach.
    DisplayMode kResult{0, 0, false, 0, 0};
    const int iDepth = rkRequest.BitsPerPixel == 0 ? 16 : rkRequest.BitsPerPixel;
    // With 60, 75 and 85 Hz listed, a request for 75 gives 75, and a request for 0 is raised to 60
    // and gives 60.
    const int iHighestRate = std::max(rkRequest.RefreshRate, 60);
    for (const DisplayMode& rkMode : m_kModes)
    {
        if (rkMode.Width == rkRequest.Width && rkMode.Height == rkRequest.Height && rkMode.BitsPerPixel == iDepth &&
            rkMode.RefreshRate <= iHighestRate && rkMode.RefreshRate >= kResult.RefreshRate)
        {
            kResult = rkMode;
            LogWarning("ArkFullscreen: mode found");
        }
    }
    return kResult;
}

bool ArkFullscreen::SetDisplayMode(const DisplayMode& rkMode) const
{
    if (!ExistsDisplayMode(rkMode))
    {
        LogError("display mode not supported");
        return false;
    }
    LogDebug("setting fullscreen mode: %dx%d, %d, %d", rkMode.Width, rkMode.Height, rkMode.BitsPerPixel,
             rkMode.RefreshRate);
    DEVMODEW kMode{};
    kMode.dmSize = sizeof(DEVMODEW);
    kMode.dmBitsPerPel = static_cast<DWORD>(rkMode.BitsPerPixel);
    kMode.dmPelsWidth = static_cast<DWORD>(rkMode.Width);
    kMode.dmPelsHeight = static_cast<DWORD>(rkMode.Height);
    kMode.dmDisplayFrequency = static_cast<DWORD>(rkMode.RefreshRate);
    // Windows heeds only the members flagged here.
    kMode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    // CDS_FULLSCREEN makes the change temporary: the stored desktop settings stay as they were,
    // which ResetDisplayMode relies on.
    const LONG iResult = ChangeDisplaySettingsW(&kMode, CDS_FULLSCREEN);
    LogDebug("changing display settings returned %d", static_cast<int>(iResult));
    if (iResult == DISP_CHANGE_SUCCESSFUL)
    {
        LogDebug("display mode change successful");
        return true;
    }
    LogError("display mode could not be set");
    return false;
}

bool ArkFullscreen::ResetDisplayMode() const
{
    // No mode and no flags mean the settings stored for the desktop.
    return ChangeDisplaySettingsW(nullptr, 0) == DISP_CHANGE_SUCCESSFUL;
}

}  // namespace Wm3
