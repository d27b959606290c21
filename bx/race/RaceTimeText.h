#pragma once

#include <string>

// The race's time texts (at most 31 characters).

// "-" for a negative time, else a space; then minutes, ":", two-digit
// seconds and, with iDecimals of 1 or more, "." and the milliseconds
// zero-padded to iDecimals digits: FormatRaceTime(-61005, 3) is "-1:01.005".
std::u16string FormatRaceTime(int iMs, int iDecimals);
// "+" or "-", a space, then "m:ss" from a minute on, else "s.mmm":
// FormatTimeDifference(1500) is "+ 1.500", (-75000) is "- 1:15".
std::u16string FormatTimeDifference(int iMs);
