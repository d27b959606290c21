/*
 * Turns byte counts and elapsed time into the progress text and the bar's fill; nothing is kept
 * between calls.
 */
#include "updater/program/ProgressText.h"

#include <algorithm>

namespace {

std::u16string Number(std::int64_t value)
{
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

}  // namespace

std::u16string ProgressText(const char16_t* remaining, std::int64_t elapsedSeconds, std::int64_t done,
                            std::int64_t total)
{
    total = std::max<std::int64_t>(total, 0);
    // Projects the whole time from the share done: 10 s for 250000 of 1000000 bytes gives 40 - 10
    // + 1 = 31 s left. With nothing done the elapsed time stands in.
    std::int64_t seconds = done > 0 ? elapsedSeconds * total / done - elapsedSeconds + 1 : elapsedSeconds;
    seconds = std::max<std::int64_t>(seconds, 0);
    const std::int64_t rate = done / std::max<std::int64_t>(elapsedSeconds, 1);
    std::u16string text = std::u16string(remaining) + u" " + Number(seconds / 60) + u":" +
                          (seconds % 60 < 10 ? u"0" : u"") + Number(seconds % 60) + u"\n" + Number(done / 1024) +
                          u" KB, ";
    text += rate <= 2000 ? Number(rate) + u" B/s" : Number(rate / 1024) + u" KB/s";
    return text;
}

int ProgressBarWidth(int innerWidth, std::int64_t done, std::int64_t total)
{
    if (total <= 0 || innerWidth <= 0)
        return 0;
    // Capping done at total keeps the fill inside the bar.
    return static_cast<int>(innerWidth * std::min(done, total) / total);
}
