#pragma once

// Reports the last system error (errno): the system's message for it, a line
// feed and text, written to updater.log.
void ShowSystemError(const char16_t* text);
