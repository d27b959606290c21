#pragma once

#include "platform/wm3/math/Math.h"
#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Vector3.h"

#include <cassert>

namespace Wm3 {

// A 4x4 matrix stored row by row (entry i is row i / 4, column i % 4) that
// maps a point p to M (p, 1): the upper-left 3x3 turns, the fourth column
// translates. The collision world keeps its object transforms in this form.
template <typename Real>
class Matrix4
{
public:
    // The zero matrix.
    constexpr Matrix4() : m_afEntry{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} {}

    // Entries row by row.
    constexpr Matrix4(Real m00, Real m01, Real m02, Real m03, Real m10, Real m11, Real m12, Real m13, Real m20,
                      Real m21, Real m22, Real m23, Real m30, Real m31, Real m32, Real m33)
        : m_afEntry{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33}
    {
    }

    // [rotation translation; 0 0 0 1].
    constexpr Matrix4(const Matrix3<Real>& rotation, const Vector3<Real>& translation)
        : m_afEntry{rotation[0], rotation[1], rotation[2], translation.X(),
                    rotation[3], rotation[4], rotation[5], translation.Y(),
                    rotation[6], rotation[7], rotation[8], translation.Z(),
                    0,           0,           0,           1}
    {
    }

    Real operator()(int row, int column) const
    {
        assert(row >= 0 && row < 4 && column >= 0 && column < 4);
        return m_afEntry[4 * row + column];
    }
    Real& operator()(int row, int column)
    {
        assert(row >= 0 && row < 4 && column >= 0 && column < 4);
        return m_afEntry[4 * row + column];
    }
    // Entry i in row order (0 to 15).
    Real operator[](int i) const
    {
        assert(i >= 0 && i < 16);
        return m_afEntry[i];
    }
    Real& operator[](int i)
    {
        assert(i >= 0 && i < 16);
        return m_afEntry[i];
    }

    // Exact comparison of all sixteen entries.
    bool operator==(const Matrix4& other) const
    {
        for (int i = 0; i < 16; ++i)
        {
            if (m_afEntry[i] != other.m_afEntry[i])
                return false;
        }
        return true;
    }
    bool operator!=(const Matrix4& other) const { return !(*this == other); }

    // The first three components of M (p, 1):
    // component i = ((m(i,0) x + m(i,1) y) + m(i,2) z) + m(i,3).
    Vector3<Real> TransformPoint(const Vector3<Real>& point) const
    {
        const Real* m = m_afEntry;
        return Vector3<Real>(m[0] * point.X() + m[1] * point.Y() + m[2] * point.Z() + m[3],
                             m[4] * point.X() + m[5] * point.Y() + m[6] * point.Z() + m[7],
                             m[8] * point.X() + m[9] * point.Y() + m[10] * point.Z() + m[11]);
    }

    // The upper-left 3x3 applied to v, without translation:
    // component i = (m(i,0) x + m(i,1) y) + m(i,2) z.
    Vector3<Real> TransformVector(const Vector3<Real>& vector) const
    {
        const Real* m = m_afEntry;
        return Vector3<Real>(m[0] * vector.X() + m[1] * vector.Y() + m[2] * vector.Z(),
                             m[4] * vector.X() + m[5] * vector.Y() + m[6] * vector.Z(),
                             m[8] * vector.X() + m[9] * vector.Y() + m[10] * vector.Z());
    }

    // The full inverse by cofactors: entry (i, j) is the cofactor of entry
    // (j, i) divided by the determinant, which is expanded along the first
    // row. An absolute determinant at or below ZERO_TOLERANCE gives the zero
    // matrix.
    Matrix4 Inverse() const
    {
        Real cofactor[16];
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                const Real minor = MinorDeterminant(row, column);
                cofactor[4 * row + column] = ((row + column) % 2 == 0) ? minor : -minor;
            }
        }
        const Real determinant = m_afEntry[0] * cofactor[0] + m_afEntry[1] * cofactor[1] +
                                 m_afEntry[2] * cofactor[2] + m_afEntry[3] * cofactor[3];
        Matrix4 inverse;
        if (Math<Real>::FAbs(determinant) <= Math<Real>::ZERO_TOLERANCE)
            return inverse;
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 4; ++column)
                inverse.m_afEntry[4 * row + column] = cofactor[4 * column + row] / determinant;
        }
        return inverse;
    }

private:
    // The determinant of the 3x3 matrix left when row and column are struck
    // out, expanded along its first row: a (e i - f h) - b (d i - f g) + c (d h - e g).
    Real MinorDeterminant(int row, int column) const
    {
        Real e[9];
        int k = 0;
        for (int r = 0; r < 4; ++r)
        {
            if (r == row)
                continue;
            for (int c = 0; c < 4; ++c)
            {
                if (c != column)
                    e[k++] = m_afEntry[4 * r + c];
            }
        }
        return e[0] * (e[4] * e[8] - e[5] * e[7]) - e[1] * (e[3] * e[8] - e[5] * e[6]) +
               e[2] * (e[3] * e[7] - e[4] * e[6]);
    }

    Real m_afEntry[16];
};

using Matrix4f = Matrix4<float>;

}  // namespace Wm3
