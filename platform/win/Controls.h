#pragma once

#include "platform/win/WinTypes.h"

namespace Win {

// The built-in control classes "STATIC", "BUTTON" and "COMBOBOX", registered
// on first use of CreateWindowExW.
void RegisterControlClasses();

LRESULT StaticProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Whether the window is a push button (plain or default), and whether it is
// a drop-down list that is open: the dialog keys treat both specially.
bool IsPushButton(HWND hWnd);
bool IsOpenDropDown(HWND hWnd);

}  // namespace Win
