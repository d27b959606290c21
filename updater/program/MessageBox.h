#pragma once

#include <string>

// A message box with the window title "Norbeck Easy Patcher", the text and
// an OK button; returns when it is closed (at once when the window layer has
// no input to give, as without a display).
void ShowMessageBox(const std::u16string& text);

// Whether a message box is open (the update window's clock waits then).
bool IsMessageBoxOpen();
