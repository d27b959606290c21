/*
 * Turns a colour written as a # and hex digits into four channel bytes, changing nothing until the
 * whole text has passed its checks.
 */
#include "platform/arbor/gui/GuiColor.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Wm3 {

bool GuiColor::Parse(const char* acText)
{
    if (!acText || acText[0] != '#')
        return false;
    const std::string kDigits(acText + 1);
    if (kDigits.size() != 6 && kDigits.size() != 8)
        return false;
    // Checked first because strtoul would also take a sign or 0x.
    for (char c : kDigits)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    const unsigned long ulValue = std::strtoul(kDigits.c_str(), nullptr, 16);
    // #ff8000 becomes 0xff8000ff, so a missing alpha means opaque.
    const unsigned long ulRgba = kDigits.size() == 6 ? (ulValue << 8) | 0xFFu : ulValue;
    R = static_cast<std::uint8_t>(ulRgba >> 24);
    G = static_cast<std::uint8_t>(ulRgba >> 16);
    B = static_cast<std::uint8_t>(ulRgba >> 8);
    A = static_cast<std::uint8_t>(ulRgba);
    return true;
}

}  // namespace Wm3
