#pragma once

#include "platform/wm3/math/Math.h"

#include <cassert>

namespace Wm3 {

// Two components x, y, with the same fixed forms as Vector3 (division by a
// scalar multiplies by its reciprocal; a zero divisor gives MAX_REAL).
template <typename Real>
class Vector2
{
public:
    // The zero vector.
    constexpr Vector2() : m_afTuple{0, 0} {}
    constexpr Vector2(Real x, Real y) : m_afTuple{x, y} {}

    // Widens or narrows each component (rounded to nearest).
    template <typename Other>
    constexpr explicit Vector2(const Vector2<Other>& other)
        : m_afTuple{static_cast<Real>(other.X()), static_cast<Real>(other.Y())}
    {
    }

    constexpr Real X() const { return m_afTuple[0]; }
    constexpr Real Y() const { return m_afTuple[1]; }
    Real& X() { return m_afTuple[0]; }
    Real& Y() { return m_afTuple[1]; }
    // Component i: 0 is x, 1 is y.
    Real operator[](int i) const
    {
        assert(i >= 0 && i < 2);
        return m_afTuple[i];
    }
    Real& operator[](int i)
    {
        assert(i >= 0 && i < 2);
        return m_afTuple[i];
    }

    bool operator==(const Vector2& other) const
    {
        return m_afTuple[0] == other.m_afTuple[0] && m_afTuple[1] == other.m_afTuple[1];
    }
    bool operator!=(const Vector2& other) const { return !(*this == other); }

    Vector2 operator+(const Vector2& other) const
    {
        return Vector2(m_afTuple[0] + other.m_afTuple[0], m_afTuple[1] + other.m_afTuple[1]);
    }
    Vector2 operator-(const Vector2& other) const
    {
        return Vector2(m_afTuple[0] - other.m_afTuple[0], m_afTuple[1] - other.m_afTuple[1]);
    }
    Vector2 operator-() const { return Vector2(-m_afTuple[0], -m_afTuple[1]); }
    Vector2 operator*(Real scalar) const { return Vector2(m_afTuple[0] * scalar, m_afTuple[1] * scalar); }
    friend Vector2 operator*(Real scalar, const Vector2& vector) { return vector * scalar; }

    // Each component times the reciprocal 1/scalar; a zero divisor (either
    // sign) gives MAX_REAL in both components.
    Vector2 operator/(Real scalar) const
    {
        if (scalar != static_cast<Real>(0))
        {
            const Real inverse = static_cast<Real>(1) / scalar;
            return Vector2(m_afTuple[0] * inverse, m_afTuple[1] * inverse);
        }
        return Vector2(Math<Real>::MAX_REAL, Math<Real>::MAX_REAL);
    }

    Vector2& operator+=(const Vector2& other) { return *this = *this + other; }
    Vector2& operator-=(const Vector2& other) { return *this = *this - other; }
    Vector2& operator*=(Real scalar) { return *this = *this * scalar; }
    Vector2& operator/=(Real scalar) { return *this = *this / scalar; }

private:
    Real m_afTuple[2];
};

using Vector2f = Vector2<float>;
using Vector2d = Vector2<double>;

}  // namespace Wm3
