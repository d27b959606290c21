#pragma once

#include <cstdint>
#include <string>

// The window's time-and-rate text for done of total bytes after elapsed
// seconds: remaining (the label text), the remaining time as minutes and
// two-digit seconds, the kilobytes done and the rate in B/s up to 2000, else
// KB/s. 64-bit throughout, so large totals cannot overflow.
std::u16string ProgressText(const char16_t* remaining, std::int64_t elapsedSeconds, std::int64_t done,
                            std::int64_t total);

// The width of the progress bar's filled part in a bar innerWidth wide.
int ProgressBarWidth(int innerWidth, std::int64_t done, std::int64_t total);
