#pragma once

#include <cassert>

namespace Wm3 {

// A colour of three float channels, red, green and blue (nominally 0 to 1).
class ColorRGB
{
public:
    // Black: all channels 0.
    constexpr ColorRGB() : m_afTuple{0.0f, 0.0f, 0.0f} {}
    constexpr ColorRGB(float red, float green, float blue) : m_afTuple{red, green, blue} {}

    constexpr float R() const { return m_afTuple[0]; }
    constexpr float G() const { return m_afTuple[1]; }
    constexpr float B() const { return m_afTuple[2]; }
    float& R() { return m_afTuple[0]; }
    float& G() { return m_afTuple[1]; }
    float& B() { return m_afTuple[2]; }
    // Channel i: 0 red, 1 green, 2 blue.
    float operator[](int i) const
    {
        assert(i >= 0 && i < 3);
        return m_afTuple[i];
    }
    float& operator[](int i)
    {
        assert(i >= 0 && i < 3);
        return m_afTuple[i];
    }

    bool operator==(const ColorRGB& other) const
    {
        return m_afTuple[0] == other.m_afTuple[0] && m_afTuple[1] == other.m_afTuple[1] &&
               m_afTuple[2] == other.m_afTuple[2];
    }
    bool operator!=(const ColorRGB& other) const { return !(*this == other); }

private:
    float m_afTuple[3];
};

}  // namespace Wm3
