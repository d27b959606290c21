/*
 * Turns Tab, Enter and Escape presses aimed at a dialog or its direct children into focus moves
 * and WM_COMMAND messages. IsDialogMessageW answers TRUE when it has consumed the key and FALSE
 * when the caller should go on to dispatch the message.
 */
#include "platform/win/Controls.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowObject.h"

#include <algorithm>
#include <vector>

namespace {

// The visible WS_TABSTOP children of the dialog, in the order they were made.
std::vector<HWND> TabStops(Win::WindowObject* pkDialog)
{
    std::vector<HWND> kStops;
    for (Win::WindowObject* pkChild : pkDialog->m_kChildren)
    {
        if (pkChild->m_bVisible && (pkChild->m_uiStyle & WS_TABSTOP))
            kStops.push_back(pkChild->m_hHandle);
    }
    return kStops;
}

void MoveFocus(Win::WindowObject* pkDialog, bool bBackwards)
{
    const std::vector<HWND> kStops = TabStops(pkDialog);
    if (kStops.empty())
        return;
    const auto kAt = std::find(kStops.begin(), kStops.end(), GetFocus());
    const int iCount = static_cast<int>(kStops.size());
    // With the focus on none of the stops, Tab enters at the first one and Shift+Tab at the last.
    int iNext = bBackwards ? iCount - 1 : 0;
    // Going back adds iCount - 1 so that the sum never turns negative: of 4 stops, index 0 goes to
    // (0 + 3) % 4 = 3, and forward from 3 to (3 + 1) % 4 = 0.
    if (kAt != kStops.end())
        iNext = (static_cast<int>(kAt - kStops.begin()) + (bBackwards ? iCount - 1 : 1)) % iCount;
    SetFocus(kStops[static_cast<size_t>(iNext)]);
}

}  // namespace

BOOL IsDialogMessageW(HWND hDlg, MSG* pkMsg)
{
    Win::WindowObject* pkDialog = Win::FindWindowObject(hDlg);
    if (!pkDialog || !pkMsg || pkMsg->message != WM_KEYDOWN)
        return FALSE;
    Win::WindowObject* pkTarget = Win::FindWindowObject(pkMsg->hwnd);
    if (!pkTarget || (pkTarget != pkDialog && pkTarget->m_pkParent != pkDialog))
        return FALSE;
    const HWND hFocus = GetFocus();
    switch (pkMsg->wParam)
    {
    case VK_TAB:
        MoveFocus(pkDialog, (GetKeyState(static_cast<int>(VK_SHIFT)) & 0x8000) != 0);
        return TRUE;
    case VK_RETURN:
    {
        // FALSE leaves the key to the open list instead of closing the dialog's question with it.
        if (Win::IsOpenDropDown(hFocus))
            return FALSE;
        // A focused push button answers for itself; anywhere else Enter counts as IDOK, sent with
        // a null control handle.
        const int iId = Win::IsPushButton(hFocus) ? static_cast<int>(GetWindowLongW(hFocus, GWL_ID)) : IDOK;
        SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(iId), BN_CLICKED),
                     reinterpret_cast<LPARAM>(Win::IsPushButton(hFocus) ? hFocus : nullptr));
        return TRUE;
    }
    case VK_ESCAPE:
        if (Win::IsOpenDropDown(hFocus))
            return FALSE;
        SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return TRUE;
    default:
        return FALSE;
    }
}
