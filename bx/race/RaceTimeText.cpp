/*
 * Turns millisecond counts into UTF-16 texts. Both formatters take the magnitude in 64 bits, split
 * it into minutes, seconds and milliseconds, print into a char buffer and widen the result. The
 * sign is printed as a character of its own, so the split only sees numbers from 0 up.
 */
#include "bx/race/RaceTimeText.h"

#include <cstdio>

namespace {

// Room for any int's text; the texts are at most 13 characters.
constexpr int kTextLength = 64;

std::u16string Widen(const char* acText)
{
    std::u16string kText;
    // The step through unsigned char keeps a byte above 0x7f from being sign-extended into a
    // different UTF-16 unit.
    for (const char* pc = acText; *pc; ++pc)
        kText.push_back(static_cast<char16_t>(static_cast<unsigned char>(*pc)));
    return kText;
}

// |ms| in 64 bits, so that INT_MIN has a magnitude.
long long Magnitude(int iMs)
{
    const long long llMs = iMs;
    return llMs < 0 ? -llMs : llMs;
}

}  // namespace

std::u16string FormatRaceTime(int iMs, int iDecimals)
{
    const long long llAbs = Magnitude(iMs);
    const char cSign = iMs < 0 ? '-' : ' ';
    const long long llMinutes = llAbs / 60000;
    // Seconds left after the whole minutes: 61005 ms is 61 s, less 60 for one minute, so 1.
    const long long llSeconds = llAbs / 1000 - 60 * llMinutes;
    char acText[kTextLength];
    // iDecimals is a minimum width, not a rounding: 5 ms prints as 5 with 1 and as 005 with 3, and
    // 250 ms keeps its three digits at any width. The cap at 9 bounds the length of the text.
    if (iDecimals < 1)
        std::snprintf(acText, sizeof(acText), "%c%d:%02d", cSign, static_cast<int>(llMinutes), static_cast<int>(llSeconds));
    else
        std::snprintf(acText, sizeof(acText), "%c%d:%02d.%0*d", cSign, static_cast<int>(llMinutes),
                      static_cast<int>(llSeconds), iDecimals > 9 ? 9 : iDecimals, static_cast<int>(llAbs % 1000));
    return Widen(acText);
}

std::u16string FormatTimeDifference(int iMs)
{
    const long long llAbs = Magnitude(iMs);
    // Zero counts as positive and gives "+ 0.000".
    const char cSign = iMs < 0 ? '-' : '+';
    const long long llMinutes = llAbs / 60000;
    const long long llSeconds = llAbs / 1000 - 60 * llMinutes;
    char acText[kTextLength];
    // From a minute on the milliseconds are cut off, not rounded: 75999 gives "+ 1:15".
    if (llMinutes >= 1)
        std::snprintf(acText, sizeof(acText), "%c %d:%02d", cSign, static_cast<int>(llMinutes), static_cast<int>(llSeconds));
    else
        std::snprintf(acText, sizeof(acText), "%c %d.%03d", cSign, static_cast<int>(llSeconds), static_cast<int>(llAbs % 1000));
    return Widen(acText);
}
