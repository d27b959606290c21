/*
 * Keeps, draws and operates a drop-down list of text items. ComboBoxProc finds the window's
 * ComboBoxState and handles each message on it: Open switches between the closed box and the list,
 * Select commits a choice and tells the parent, and Paint draws both parts from the state. While
 * the list is open, the hovered item is only a candidate; it becomes the selection on Return or a
 * click. KeepShown scrolls the list, and ItemAt maps mouse points to items with the same row
 * geometry that Paint uses, so the two must change together.
 */
#include "platform/win/Controls.h"

#include "platform/win/WinApi.h"
#include "platform/win/WinLayer.h"
#include "platform/win/WindowObject.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Win {

namespace {

// The closed box's height and an item's height in the open list; the arrow
// button's width.
const int BOX_HEIGHT = 21;
const int ITEM_HEIGHT = 18;
const int ARROW_WIDTH = 17;

class ComboBoxState : public ControlState
{
public:
    std::vector<std::u16string> m_kItems;
    // Either -1 for no selection or a valid index into m_kItems; Paint indexes with it after
    // testing only the sign.
    int m_iSelected = -1;
    bool m_bOpen = false;
    int m_iListHeight = 0;  // the most the open list may take
    // The highlighted item of the open list, -1 for none.
    int m_iHover = -1;
    // Index of the item in the top row of the open list.
    int m_iFirstShown = 0;
};

// Makes the state on first use. The cast is valid only for a combo box window, so other callers
// must check the class first.
ComboBoxState& State(WindowObject& rkWindow)
{
    if (!rkWindow.m_pkControl)
        rkWindow.m_pkControl = std::make_unique<ComboBoxState>();
    return static_cast<ComboBoxState&>(*rkWindow.m_pkControl);
}

// Folds only A to Z; other letters must match exactly.
char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool SameText(const std::u16string& rkItem, const char16_t* acText, bool bPrefix)
{
    // Null counts as empty text, which as a prefix matches each item and as a whole text only an
    // empty item.
    const std::u16string kText(acText ? acText : u"");
    // The length test also keeps std::equal from reading past the end of rkItem.
    if (kText.size() > rkItem.size() || (!bPrefix && kText.size() != rkItem.size()))
        return false;
    return std::equal(kText.begin(), kText.end(), rkItem.begin(),
                      [](char16_t a, char16_t b) { return Lower(a) == Lower(b); });
}

// The first item after iStart (from the start for -1), wrapping around,
// whose text equals (or begins with) acText, ignoring letter case.
LRESULT FindItem(const ComboBoxState& rkState, int iStart, const char16_t* acText, bool bPrefix)
{
    const int iCount = static_cast<int>(rkState.m_kItems.size());
    for (int i = 1; i <= iCount; ++i)
    {
        // With 3 items, a start of -1 tries 0, 1, 2 and a start of 1 tries 2, 0, 1, so the start
        // item comes last. A start of 9 is cut to 2 and tries 0, 1, 2. An empty list skips the
        // loop, so there is no division by zero.
        const int iIndex = (std::max(-1, std::min(iStart, iCount - 1)) + i) % iCount;
        if (SameText(rkState.m_kItems[static_cast<size_t>(iIndex)], acText, bPrefix))
            return iIndex;
    }
    return CB_ERR;
}

int ShownCount(const ComboBoxState& rkState)
{
    // The 2 pixels are the list's top and bottom border: a height of 100 gives 98 / 18 = 5 rows.
    // At least one row is allowed however small the height, but no more rows than there are items.
    const int iFit = std::max(1, (rkState.m_iListHeight - 2) / ITEM_HEIGHT);
    return std::min(iFit, static_cast<int>(rkState.m_kItems.size()));
}

// Scrolls by the least amount that brings iIndex into view. With 5 rows shown from item 0, index 7
// moves the top to 3, so items 3 to 7 show; index 2 then moves it to 2. An index of -1 gives a top
// of 0.
void KeepShown(ComboBoxState& rkState, int iIndex)
{
    const int iShown = ShownCount(rkState);
    if (iIndex < rkState.m_iFirstShown)
        rkState.m_iFirstShown = std::max(0, iIndex);
    else if (iIndex >= rkState.m_iFirstShown + iShown)
        rkState.m_iFirstShown = iIndex - iShown + 1;
}

void Open(HWND hWnd, ComboBoxState& rkState, bool bOpen)
{
    // Asking for the present state does nothing, so WM_KILLFOCUS may call this without knowing
    // whether the list is open.
    if (rkState.m_bOpen == bOpen)
        return;
    rkState.m_bOpen = bOpen;
    if (bOpen)
    {
        // The arrow keys start from the selected item, which is scrolled into view from the top of
        // the list.
        rkState.m_iHover = rkState.m_iSelected;
        rkState.m_iFirstShown = 0;
        KeepShown(rkState, rkState.m_iSelected);
        // The capture brings clicks outside the control here too, where they close the list.
        SetCapture(hWnd);
        // Five rows need 5 * 18 + 2 = 92 pixels below the box.
        SetPopupHeight(hWnd, ShownCount(rkState) * ITEM_HEIGHT + 2);
    }
    else
    {
        if (GetCapture() == hWnd)
            ReleaseCapture();
        SetPopupHeight(hWnd, 0);
    }
    InvalidateRect(hWnd, nullptr, TRUE);
}

void Select(HWND hWnd, ComboBoxState& rkState, int iIndex)
{
    // Takes the -1 of ItemAt as no choice, and picking the selected item again sends no
    // notification.
    if (iIndex < 0 || iIndex >= static_cast<int>(rkState.m_kItems.size()) || iIndex == rkState.m_iSelected)
        return;
    // Stored before the message goes out, so a parent that asks with CB_GETCURSEL in its handler
    // gets the new item.
    rkState.m_iSelected = iIndex;
    KeepShown(rkState, iIndex);
    InvalidateRect(hWnd, nullptr, TRUE);
    SendMessageW(GetParent(hWnd), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetWindowLongW(hWnd, GWL_ID)), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(hWnd));
}

// The item under a point of the open list, or -1.
int ItemAt(const ComboBoxState& rkState, int x, int y, int iWidth)
{
    // Rows start at y = 22, below the box and the list's one-pixel border. The test also keeps the
    // division below from rounding a small negative offset up to row 0.
    if (x < 0 || x >= iWidth || y < BOX_HEIGHT + 1)
        return -1;
    // y = 39 gives 17 / 18 = row 0 and y = 40 gives row 1. The bottom border lands on the row
    // after the last one shown and so gives -1.
    const int iRow = (y - BOX_HEIGHT - 1) / ITEM_HEIGHT;
    return iRow < ShownCount(rkState) ? rkState.m_iFirstShown + iRow : -1;
}

void Paint(HWND hWnd, const WindowObject& rkWindow, const ComboBoxState& rkState)
{
    PAINTSTRUCT kPaint;
    const HDC hDC = BeginPaint(hWnd, &kPaint);
    const int iWidth = rkWindow.GetWidth();
    RECT kBox{0, 0, iWidth, BOX_HEIGHT};
    FillRect(hDC, &kBox, GetSysColorBrush(COLOR_WINDOW));
    RECT kEdge = kBox;
    DrawEdge(hDC, &kEdge, EDGE_SUNKEN, BF_RECT);

    RECT kArrow{iWidth - 2 - ARROW_WIDTH, 2, iWidth - 2, BOX_HEIGHT - 2};
    RECT kArrowEdge = kArrow;
    DrawEdge(hDC, &kArrowEdge, rkState.m_bOpen ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    const int iMiddle = (kArrow.left + kArrow.right) / 2;
    for (int iRow = 0; iRow < 4; ++iRow)
    {
        RECT kLine{iMiddle - 3 + iRow, 8 + iRow, iMiddle + 4 - iRow, 9 + iRow};
        FillRect(hDC, &kLine, GetSysColorBrush(COLOR_BTNTEXT));
    }

    SetBkMode(hDC, TRANSPARENT);
    RECT kField{3, 3, kArrow.left - 1, BOX_HEIGHT - 3};
    // While the list is open the highlight belongs to the hovered row, so the closed box is drawn
    // plain.
    const bool bFocused = GetFocus() == hWnd && !rkState.m_bOpen;
    if (bFocused)
        FillRect(hDC, &kField, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hDC, GetSysColor(bFocused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    if (rkState.m_iSelected >= 0)
    {
        RECT kText{kField.left + 2, kField.top, kField.right, kField.bottom};
        DrawTextW(hDC, rkState.m_kItems[static_cast<size_t>(rkState.m_iSelected)].c_str(), -1, &kText,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (bFocused)
        DrawFocusRect(hDC, &kField);

    if (rkState.m_bOpen)
    {
        const int iShown = ShownCount(rkState);
        RECT kList{0, BOX_HEIGHT, iWidth, BOX_HEIGHT + iShown * ITEM_HEIGHT + 2};
        // The dark fill shows only as a one-pixel border once the inside is filled over it.
        FillRect(hDC, &kList, GetSysColorBrush(COLOR_3DDKSHADOW));
        RECT kInside{1, BOX_HEIGHT + 1, iWidth - 1, kList.bottom - 1};
        FillRect(hDC, &kInside, GetSysColorBrush(COLOR_WINDOW));
        for (int iRow = 0; iRow < iShown; ++iRow)
        {
            const int iItem = rkState.m_iFirstShown + iRow;
            // The same offsets as in ItemAt: row 1 covers y = 40 to 57.
            RECT kItem{1, BOX_HEIGHT + 1 + iRow * ITEM_HEIGHT, iWidth - 1, BOX_HEIGHT + 1 + (iRow + 1) * ITEM_HEIGHT};
            const bool bHover = iItem == rkState.m_iHover;
            if (bHover)
                FillRect(hDC, &kItem, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(hDC, GetSysColor(bHover ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            RECT kText{kItem.left + 3, kItem.top, kItem.right, kItem.bottom};
            DrawTextW(hDC, rkState.m_kItems[static_cast<size_t>(iItem)].c_str(), -1, &kText,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    EndPaint(hWnd, &kPaint);
}

}  // namespace

bool IsOpenDropDown(HWND hWnd)
{
    WindowObject* pkWindow = FindWindowObject(hWnd);
    // The class name is tested before State is called, since State would treat another control's
    // state as a ComboBoxState.
    return pkWindow && pkWindow->m_kClassName == u"COMBOBOX" && State(*pkWindow).m_bOpen;
}

// A drop-down list: a closed box showing the selected item, which a click
// opens into the list below it (as tall as the height it was made with
// allows). A choice by mouse or by the arrow keys tells the parent with
// WM_COMMAND and CBN_SELCHANGE; CB_SETCURSEL does not.
LRESULT ComboBoxProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    WindowObject* pkWindow = FindWindowObject(hWnd);
    if (!pkWindow)
        return 0;
    ComboBoxState& rkState = State(*pkWindow);
    // Counted before the message is handled.
    const int iCount = static_cast<int>(rkState.m_kItems.size());
    switch (uMsg)
    {
    case WM_CREATE:
        // Must be read before the next line cuts the window down to the closed box. A control made
        // 121 high keeps 100 for its list, which shows up to 5 rows.
        rkState.m_iListHeight = std::max(0, pkWindow->GetHeight() - BOX_HEIGHT);
        pkWindow->m_kRect.bottom = pkWindow->m_kRect.top + BOX_HEIGHT;
        return 0;
    case CB_ADDSTRING:
        rkState.m_kItems.emplace_back(lParam ? reinterpret_cast<const char16_t*>(lParam) : u"");
        InvalidateRect(hWnd, nullptr, TRUE);
        // The count from before the insertion is the index of the new item.
        return iCount;
    case CB_RESETCONTENT:
        rkState.m_kItems.clear();
        rkState.m_iSelected = -1;
        rkState.m_iHover = -1;
        rkState.m_iFirstShown = 0;
        InvalidateRect(hWnd, nullptr, TRUE);
        return TRUE;
    case CB_GETCOUNT: return iCount;
    case CB_GETCURSEL: return rkState.m_iSelected;
    case CB_SETCURSEL:
    {
        const int iIndex = static_cast<int>(static_cast<intptr_t>(wParam));
        // An index out of range, such as -1, clears the selection and answers CB_ERR.
        rkState.m_iSelected = iIndex >= 0 && iIndex < iCount ? iIndex : -1;
        InvalidateRect(hWnd, nullptr, TRUE);
        return rkState.m_iSelected == -1 ? CB_ERR : rkState.m_iSelected;
    }
    case CB_GETLBTEXTLEN:
    case CB_GETLBTEXT:
    {
        const int iIndex = static_cast<int>(static_cast<intptr_t>(wParam));
        if (iIndex < 0 || iIndex >= iCount)
            return CB_ERR;
        const std::u16string& rkItem = rkState.m_kItems[static_cast<size_t>(iIndex)];
        // The buffer must have room for the text and its NUL, one unit more than the length
        // returned; CB_GETLBTEXTLEN gives that length beforehand. copy writes no terminator, so it
        // is added here.
        if (uMsg == CB_GETLBTEXT && lParam)
        {
            rkItem.copy(reinterpret_cast<char16_t*>(lParam), rkItem.size());
            reinterpret_cast<char16_t*>(lParam)[rkItem.size()] = u'\0';
        }
        return static_cast<LRESULT>(rkItem.size());
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return FindItem(rkState, static_cast<int>(static_cast<intptr_t>(wParam)),
                        reinterpret_cast<const char16_t*>(lParam), uMsg == CB_FINDSTRING);
    case CB_SHOWDROPDOWN:
        Open(hWnd, rkState, wParam != 0);
        return TRUE;
    case CB_GETDROPPEDSTATE: return rkState.m_bOpen ? TRUE : FALSE;
    case WM_LBUTTONDOWN:
        if (!rkState.m_bOpen)
        {
            SetFocus(hWnd);
            Open(hWnd, rkState, true);
        }
        else
        {
            // A point on the box or outside the list gives -1, so the click only closes the list.
            const int iItem = ItemAt(rkState, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), pkWindow->GetWidth());
            // Closed before Select, so the parent hears of the choice with the list shut and the
            // capture released.
            Open(hWnd, rkState, false);
            Select(hWnd, rkState, iItem);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (rkState.m_bOpen)
        {
            const int iItem = ItemAt(rkState, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), pkWindow->GetWidth());
            // Leaving the rows keeps the last highlight, which Return can still choose.
            if (iItem >= 0 && iItem != rkState.m_iHover)
            {
                rkState.m_iHover = iItem;
                InvalidateRect(hWnd, nullptr, TRUE);
            }
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN)
        {
            // An open list moves only its highlight; a closed box changes the selection and tells
            // the parent at once.
            const int iFrom = rkState.m_bOpen ? rkState.m_iHover : rkState.m_iSelected;
            // Stops at both ends without wrapping: from no selection, Down gives 0 and Up gives
            // -2, which is raised to 0.
            const int iTo = std::clamp(iFrom + (wParam == VK_DOWN ? 1 : -1), 0, std::max(0, iCount - 1));
            if (rkState.m_bOpen)
            {
                rkState.m_iHover = iTo;
                KeepShown(rkState, iTo);
                InvalidateRect(hWnd, nullptr, TRUE);
            }
            else
            {
                Select(hWnd, rkState, iTo);
            }
        }
        else if (rkState.m_bOpen && (wParam == VK_RETURN || wParam == VK_ESCAPE))
        {
            // Both keys close the list; Escape leaves the selection as it was.
            Open(hWnd, rkState, false);
            if (wParam == VK_RETURN)
                Select(hWnd, rkState, rkState.m_iHover);
        }
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus closes the list without taking the highlighted item.
        Open(hWnd, rkState, false);
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        Paint(hWnd, *pkWindow, rkState);
        return 0;
    default: return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
}

}  // namespace Win
