#pragma once

#include "platform/wm3/math/Math.h"

#include <cassert>

namespace Wm3 {

// Three components x, y, z. Every operation below has one fixed form (the
// order of its sums, division as a multiplication by the reciprocal, the
// normalisation threshold): the physics' results depend on these bits, so
// the forms must not be "simplified".
template <typename Real>
class Vector3
{
public:
    // The zero vector.
    constexpr Vector3() : m_afTuple{0, 0, 0} {}
    constexpr Vector3(Real x, Real y, Real z) : m_afTuple{x, y, z} {}

    // Widens or narrows each component (rounded to nearest).
    template <typename Other>
    constexpr explicit Vector3(const Vector3<Other>& other)
        : m_afTuple{static_cast<Real>(other.X()), static_cast<Real>(other.Y()), static_cast<Real>(other.Z())}
    {
    }

    constexpr Real X() const { return m_afTuple[0]; }
    constexpr Real Y() const { return m_afTuple[1]; }
    constexpr Real Z() const { return m_afTuple[2]; }
    Real& X() { return m_afTuple[0]; }
    Real& Y() { return m_afTuple[1]; }
    Real& Z() { return m_afTuple[2]; }
    // Component i: 0 is x, 1 is y, 2 is z.
    Real operator[](int i) const
    {
        assert(i >= 0 && i < 3);
        return m_afTuple[i];
    }
    Real& operator[](int i)
    {
        assert(i >= 0 && i < 3);
        return m_afTuple[i];
    }

    // Exact comparison of all three components.
    bool operator==(const Vector3& other) const
    {
        return m_afTuple[0] == other.m_afTuple[0] && m_afTuple[1] == other.m_afTuple[1] &&
               m_afTuple[2] == other.m_afTuple[2];
    }
    bool operator!=(const Vector3& other) const { return !(*this == other); }

    Vector3 operator+(const Vector3& other) const
    {
        return Vector3(m_afTuple[0] + other.m_afTuple[0], m_afTuple[1] + other.m_afTuple[1],
                       m_afTuple[2] + other.m_afTuple[2]);
    }
    Vector3 operator-(const Vector3& other) const
    {
        return Vector3(m_afTuple[0] - other.m_afTuple[0], m_afTuple[1] - other.m_afTuple[1],
                       m_afTuple[2] - other.m_afTuple[2]);
    }
    Vector3 operator-() const { return Vector3(-m_afTuple[0], -m_afTuple[1], -m_afTuple[2]); }
    Vector3 operator*(Real scalar) const
    {
        return Vector3(m_afTuple[0] * scalar, m_afTuple[1] * scalar, m_afTuple[2] * scalar);
    }
    friend Vector3 operator*(Real scalar, const Vector3& vector) { return vector * scalar; }

    // Each component times the reciprocal 1/scalar; a zero divisor (either
    // sign) gives MAX_REAL in every component.
    Vector3 operator/(Real scalar) const
    {
        if (scalar != static_cast<Real>(0))
        {
            const Real inverse = static_cast<Real>(1) / scalar;
            return Vector3(m_afTuple[0] * inverse, m_afTuple[1] * inverse, m_afTuple[2] * inverse);
        }
        return Vector3(Math<Real>::MAX_REAL, Math<Real>::MAX_REAL, Math<Real>::MAX_REAL);
    }

    Vector3& operator+=(const Vector3& other) { return *this = *this + other; }
    Vector3& operator-=(const Vector3& other) { return *this = *this - other; }
    Vector3& operator*=(Real scalar) { return *this = *this * scalar; }
    Vector3& operator/=(Real scalar) { return *this = *this / scalar; }

    // (x x' + y y') + z z'.
    Real Dot(const Vector3& other) const
    {
        return m_afTuple[0] * other.m_afTuple[0] + m_afTuple[1] * other.m_afTuple[1] +
               m_afTuple[2] * other.m_afTuple[2];
    }

    // The right-handed cross product (y z' - z y', z x' - x z', x y' - y x').
    Vector3 Cross(const Vector3& other) const
    {
        return Vector3(m_afTuple[1] * other.m_afTuple[2] - m_afTuple[2] * other.m_afTuple[1],
                       m_afTuple[2] * other.m_afTuple[0] - m_afTuple[0] * other.m_afTuple[2],
                       m_afTuple[0] * other.m_afTuple[1] - m_afTuple[1] * other.m_afTuple[0]);
    }

    Real SquaredLength() const { return Dot(*this); }
    Real Length() const { return Math<Real>::Sqrt(SquaredLength()); }

    // Scales the vector to unit length by the reciprocal of its length and
    // returns that length. A length at or below ZERO_TOLERANCE (or NaN) makes
    // it the zero vector.
    Real Normalize()
    {
        const Real length = Length();
        if (length > Math<Real>::ZERO_TOLERANCE)
        {
            const Real inverse = static_cast<Real>(1) / length;
            m_afTuple[0] *= inverse;
            m_afTuple[1] *= inverse;
            m_afTuple[2] *= inverse;
        }
        else
        {
            m_afTuple[0] = static_cast<Real>(0);
            m_afTuple[1] = static_cast<Real>(0);
            m_afTuple[2] = static_cast<Real>(0);
        }
        return length;
    }

private:
    Real m_afTuple[3];
};

using Vector3f = Vector3<float>;
using Vector3d = Vector3<double>;

}  // namespace Wm3
