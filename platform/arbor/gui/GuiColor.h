#pragma once

#include <cstdint>

namespace Wm3 {

// A colour of the GUI's looks, 8 bits a channel.
struct GuiColor
{
    std::uint8_t R = 255, G = 255, B = 255, A = 255;

    // "#rrggbb" or "#rrggbbaa"; false (the colour unchanged) for anything else.
    bool Parse(const char* acText);
    std::uint32_t Packed() const { return (std::uint32_t(R) << 24) | (std::uint32_t(G) << 16) | (std::uint32_t(B) << 8) | A; }
};

constexpr GuiColor MakeGuiColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
{
    return GuiColor{r, g, b, a};
}

}  // namespace Wm3
