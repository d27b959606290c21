#pragma once

#include "platform/wm3/math/Math.h"
#include "platform/wm3/math/Vector3.h"

#include <cassert>

namespace Wm3 {

// A 3x3 matrix stored row by row (entry i is row i / 3, column i % 3) and
// applied to column vectors: M v. An orientation's columns are the body
// axes in world coordinates. The forms of the products, the inverse and the
// axis-angle matrix are fixed; the physics' results depend on their bits.
template <typename Real>
class Matrix3
{
public:
    // The zero matrix.
    constexpr Matrix3() : m_afEntry{0, 0, 0, 0, 0, 0, 0, 0, 0} {}

    // Entries row by row.
    constexpr Matrix3(Real m00, Real m01, Real m02, Real m10, Real m11, Real m12, Real m20, Real m21, Real m22)
        : m_afEntry{m00, m01, m02, m10, m11, m12, m20, m21, m22}
    {
    }

    // The matrix whose columns are the three vectors.
    constexpr Matrix3(const Vector3<Real>& column0, const Vector3<Real>& column1, const Vector3<Real>& column2)
        : m_afEntry{column0.X(), column1.X(), column2.X(), column0.Y(), column1.Y(),
                    column2.Y(), column0.Z(), column1.Z(), column2.Z()}
    {
    }

    // Widens or narrows each entry (rounded to nearest).
    template <typename Other>
    constexpr explicit Matrix3(const Matrix3<Other>& other) : m_afEntry{}
    {
        for (int i = 0; i < 9; ++i)
            m_afEntry[i] = static_cast<Real>(other[i]);
    }

    static const Matrix3 IDENTITY;

    static constexpr Matrix3 Diagonal(Real d0, Real d1, Real d2) { return Matrix3(d0, 0, 0, 0, d1, 0, 0, 0, d2); }

    // The rotation by angle (radians, counter-clockwise seen from the tip of
    // the axis) about axis, which is used as given: a unit axis gives a
    // rotation, the zero axis with angle 0 gives exactly IDENTITY. With
    // c = cos angle, s = sin angle, t = 1 - c and axis (x, y, z):
    //   [ x x t + c    x y t - z s  x z t + y s ]
    //   [ x y t + z s  y y t + c    y z t - x s ]
    //   [ x z t - y s  y z t + x s  z z t + c   ]
    // with each product taken left to right.
    static Matrix3 FromAxisAngle(const Vector3<Real>& axis, Real angle)
    {
        const Real c = Math<Real>::Cos(angle);
        const Real s = Math<Real>::Sin(angle);
        const Real t = static_cast<Real>(1) - c;
        const Real x = axis.X();
        const Real y = axis.Y();
        const Real z = axis.Z();
        const Real xyt = x * y * t;
        const Real xzt = x * z * t;
        const Real yzt = y * z * t;
        const Real xs = x * s;
        const Real ys = y * s;
        const Real zs = z * s;
        return Matrix3(x * x * t + c, xyt - zs, xzt + ys,
                       xyt + zs, y * y * t + c, yzt - xs,
                       xzt - ys, yzt + xs, z * z * t + c);
    }

    Real operator()(int row, int column) const
    {
        assert(row >= 0 && row < 3 && column >= 0 && column < 3);
        return m_afEntry[3 * row + column];
    }
    Real& operator()(int row, int column)
    {
        assert(row >= 0 && row < 3 && column >= 0 && column < 3);
        return m_afEntry[3 * row + column];
    }
    // Entry i in row order (0 to 8).
    Real operator[](int i) const
    {
        assert(i >= 0 && i < 9);
        return m_afEntry[i];
    }
    Real& operator[](int i)
    {
        assert(i >= 0 && i < 9);
        return m_afEntry[i];
    }

    Vector3<Real> GetColumn(int column) const
    {
        assert(column >= 0 && column < 3);
        return Vector3<Real>(m_afEntry[column], m_afEntry[3 + column], m_afEntry[6 + column]);
    }

    // Exact comparison of all nine entries.
    bool operator==(const Matrix3& other) const
    {
        for (int i = 0; i < 9; ++i)
        {
            if (m_afEntry[i] != other.m_afEntry[i])
                return false;
        }
        return true;
    }
    bool operator!=(const Matrix3& other) const { return !(*this == other); }

    // Entry (i, j) = (a(i,0) b(0,j) + a(i,1) b(1,j)) + a(i,2) b(2,j).
    Matrix3 operator*(const Matrix3& other) const
    {
        Matrix3 product;
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                product.m_afEntry[3 * row + column] = m_afEntry[3 * row] * other.m_afEntry[column] +
                                                      m_afEntry[3 * row + 1] * other.m_afEntry[3 + column] +
                                                      m_afEntry[3 * row + 2] * other.m_afEntry[6 + column];
            }
        }
        return product;
    }

    // Component i = (m(i,0) x + m(i,1) y) + m(i,2) z.
    Vector3<Real> operator*(const Vector3<Real>& vector) const
    {
        return Vector3<Real>(
            m_afEntry[0] * vector.X() + m_afEntry[1] * vector.Y() + m_afEntry[2] * vector.Z(),
            m_afEntry[3] * vector.X() + m_afEntry[4] * vector.Y() + m_afEntry[5] * vector.Z(),
            m_afEntry[6] * vector.X() + m_afEntry[7] * vector.Y() + m_afEntry[8] * vector.Z());
    }

    Matrix3 Transpose() const
    {
        return Matrix3(m_afEntry[0], m_afEntry[3], m_afEntry[6], m_afEntry[1], m_afEntry[4], m_afEntry[7],
                       m_afEntry[2], m_afEntry[5], m_afEntry[8]);
    }

    // The inverse as the adjugate with each entry divided by the determinant
    // (so diagonal matrices invert to the exact reciprocals). The determinant
    // is expanded along the first row; an absolute determinant at or below
    // ZERO_TOLERANCE gives the zero matrix.
    Matrix3 Inverse() const
    {
        const Real* m = m_afEntry;
        const Real c00 = m[4] * m[8] - m[5] * m[7];
        const Real c01 = m[5] * m[6] - m[3] * m[8];
        const Real c02 = m[3] * m[7] - m[4] * m[6];
        const Real determinant = m[0] * c00 + m[1] * c01 + m[2] * c02;
        if (Math<Real>::FAbs(determinant) <= Math<Real>::ZERO_TOLERANCE)
            return Matrix3();
        return Matrix3(c00 / determinant, (m[2] * m[7] - m[1] * m[8]) / determinant,
                       (m[1] * m[5] - m[2] * m[4]) / determinant,
                       c01 / determinant, (m[0] * m[8] - m[2] * m[6]) / determinant,
                       (m[2] * m[3] - m[0] * m[5]) / determinant,
                       c02 / determinant, (m[1] * m[6] - m[0] * m[7]) / determinant,
                       (m[0] * m[4] - m[1] * m[3]) / determinant);
    }

private:
    Real m_afEntry[9];
};

template <typename Real>
inline const Matrix3<Real> Matrix3<Real>::IDENTITY(1, 0, 0, 0, 1, 0, 0, 0, 1);

using Matrix3f = Matrix3<float>;
using Matrix3d = Matrix3<double>;

}  // namespace Wm3
