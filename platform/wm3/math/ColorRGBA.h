#pragma once

#include <cassert>

namespace Wm3 {

// A colour of four float channels, red, green, blue and alpha (nominally 0
// to 1; alpha 1 is opaque).
class ColorRGBA
{
public:
    // All channels 0: transparent black.
    constexpr ColorRGBA() : m_afTuple{0.0f, 0.0f, 0.0f, 0.0f} {}
    constexpr ColorRGBA(float red, float green, float blue, float alpha) : m_afTuple{red, green, blue, alpha} {}

    constexpr float R() const { return m_afTuple[0]; }
    constexpr float G() const { return m_afTuple[1]; }
    constexpr float B() const { return m_afTuple[2]; }
    constexpr float A() const { return m_afTuple[3]; }
    float& R() { return m_afTuple[0]; }
    float& G() { return m_afTuple[1]; }
    float& B() { return m_afTuple[2]; }
    float& A() { return m_afTuple[3]; }
    // Channel i: 0 red, 1 green, 2 blue, 3 alpha.
    float operator[](int i) const
    {
        assert(i >= 0 && i < 4);
        return m_afTuple[i];
    }
    float& operator[](int i)
    {
        assert(i >= 0 && i < 4);
        return m_afTuple[i];
    }

    bool operator==(const ColorRGBA& other) const
    {
        return m_afTuple[0] == other.m_afTuple[0] && m_afTuple[1] == other.m_afTuple[1] &&
               m_afTuple[2] == other.m_afTuple[2] && m_afTuple[3] == other.m_afTuple[3];
    }
    bool operator!=(const ColorRGBA& other) const { return !(*this == other); }

private:
    float m_afTuple[4];
};

}  // namespace Wm3
