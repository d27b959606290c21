#pragma once

#include "platform/win/WinTypes.h"

#include <string>

namespace Win {

// Records the layer's last error: its code (GetLastError) and the words that
// FormatMessageW gives for it.
void SetError(DWORD uiCode, const std::string& rkText);

}  // namespace Win
