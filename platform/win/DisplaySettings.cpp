#include "platform/win/WinApi.h"
#include "platform/win/WinError.h"
#include "platform/win/WinLayer.h"

#include <optional>
#include <vector>

namespace {

std::optional<DEVMODEW>& FullscreenMode()
{
    static std::optional<DEVMODEW> s_kMode;
    return s_kMode;
}

bool SameMode(const DEVMODEW& rkA, const DEVMODEW& rkB)
{
    return rkA.dmPelsWidth == rkB.dmPelsWidth && rkA.dmPelsHeight == rkB.dmPelsHeight &&
           rkA.dmBitsPerPel == rkB.dmBitsPerPel && rkA.dmDisplayFrequency == rkB.dmDisplayFrequency;
}

// The back end's modes; false, with the error recorded, when it cannot say.
bool ListModes(std::vector<DEVMODEW>& rkModes)
{
    std::string kError;
    if (Win::GetBackend().GetDisplayModes(rkModes, kError))
        return true;
    Win::SetError(ERROR_BACKEND_FAILED, kError);
    return false;
}

}  // namespace

namespace Win {

bool GetFullscreenMode(DEVMODEW& rkMode)
{
    if (!FullscreenMode())
        return false;
    rkMode = *FullscreenMode();
    return true;
}

}  // namespace Win

BOOL EnumDisplaySettingsW(const char16_t* acDevice, DWORD iModeNum, DEVMODEW* pkMode)
{
    if (acDevice || !pkMode)
        return FALSE;
    std::vector<DEVMODEW> kModes;
    if (!ListModes(kModes) || iModeNum >= kModes.size())
        return FALSE;
    *pkMode = kModes[iModeNum];
    return TRUE;
}

// The change is temporary, as CDS_FULLSCREEN asks: the display keeps its
// desktop mode, and the window that goes full screen takes this one
// (GetFullscreenMode) for as long as it is full screen. A mode the display
// does not list is refused. A null mode goes back to the desktop's.
LONG ChangeDisplaySettingsW(DEVMODEW* pkMode, DWORD dwFlags)
{
    if (!pkMode)
    {
        FullscreenMode().reset();
        return DISP_CHANGE_SUCCESSFUL;
    }
    if (!(dwFlags & CDS_FULLSCREEN))
        return DISP_CHANGE_FAILED;
    std::vector<DEVMODEW> kModes;
    if (!ListModes(kModes))
        return DISP_CHANGE_FAILED;
    for (const DEVMODEW& rkListed : kModes)
    {
        if (SameMode(rkListed, *pkMode))
        {
            FullscreenMode() = *pkMode;
            return DISP_CHANGE_SUCCESSFUL;
        }
    }
    return DISP_CHANGE_BADMODE;
}
