#pragma once

#include "platform/wm3/math/Math.h"
#include "platform/wm3/math/Matrix3.h"

#include <cassert>

namespace Wm3 {

// A quaternion w + x i + y j + z k; unit quaternions stand for rotations.
// The conversions to and from rotation matrices have fixed forms: the
// presentation's interpolated poses depend on their bits.
template <typename Real>
class Quaternion
{
public:
    // All four components zero.
    constexpr Quaternion() : m_afTuple{0, 0, 0, 0} {}
    constexpr Quaternion(Real w, Real x, Real y, Real z) : m_afTuple{w, x, y, z} {}

    constexpr Real W() const { return m_afTuple[0]; }
    constexpr Real X() const { return m_afTuple[1]; }
    constexpr Real Y() const { return m_afTuple[2]; }
    constexpr Real Z() const { return m_afTuple[3]; }
    Real& W() { return m_afTuple[0]; }
    Real& X() { return m_afTuple[1]; }
    Real& Y() { return m_afTuple[2]; }
    Real& Z() { return m_afTuple[3]; }
    // Component i: 0 is w, 1 is x, 2 is y, 3 is z.
    Real operator[](int i) const
    {
        assert(i >= 0 && i < 4);
        return m_afTuple[i];
    }
    Real& operator[](int i)
    {
        assert(i >= 0 && i < 4);
        return m_afTuple[i];
    }

    // Exact comparison of all four components.
    bool operator==(const Quaternion& other) const
    {
        return m_afTuple[0] == other.m_afTuple[0] && m_afTuple[1] == other.m_afTuple[1] &&
               m_afTuple[2] == other.m_afTuple[2] && m_afTuple[3] == other.m_afTuple[3];
    }
    bool operator!=(const Quaternion& other) const { return !(*this == other); }

    Quaternion operator+(const Quaternion& other) const
    {
        return Quaternion(m_afTuple[0] + other.m_afTuple[0], m_afTuple[1] + other.m_afTuple[1],
                          m_afTuple[2] + other.m_afTuple[2], m_afTuple[3] + other.m_afTuple[3]);
    }
    Quaternion operator-() const { return Quaternion(-m_afTuple[0], -m_afTuple[1], -m_afTuple[2], -m_afTuple[3]); }
    Quaternion operator*(Real scalar) const
    {
        return Quaternion(m_afTuple[0] * scalar, m_afTuple[1] * scalar, m_afTuple[2] * scalar,
                          m_afTuple[3] * scalar);
    }
    friend Quaternion operator*(Real scalar, const Quaternion& quaternion) { return quaternion * scalar; }

    // ((w w' + x x') + y y') + z z'.
    Real Dot(const Quaternion& other) const
    {
        return m_afTuple[0] * other.m_afTuple[0] + m_afTuple[1] * other.m_afTuple[1] +
               m_afTuple[2] * other.m_afTuple[2] + m_afTuple[3] * other.m_afTuple[3];
    }

    // The unit quaternion of a rotation matrix, with w >= 0 when the trace is
    // positive. With trace t = (m00 + m11) + m22:
    // - t > 0: r = sqrt(t + 1), w = r / 2, and x, y, z are
    //   (m21 - m12), (m02 - m20), (m10 - m01) times 0.5 / r;
    // - else, with i the largest diagonal entry (the first of equals, in the
    //   order 0, 1, 2) and j, k the next two indices cyclically:
    //   r = sqrt(((m_ii - m_jj) - m_kk) + 1), q_i = r / 2, and w, q_j, q_k are
    //   (m_kj - m_jk), (m_ji + m_ij), (m_ki + m_ik) times 0.5 / r.
    static Quaternion FromRotationMatrix(const Matrix3<Real>& rotation)
    {
        const Real half = static_cast<Real>(0.5);
        const Real trace = rotation(0, 0) + rotation(1, 1) + rotation(2, 2);
        if (trace > static_cast<Real>(0))
        {
            Real root = Math<Real>::Sqrt(trace + static_cast<Real>(1));
            const Real w = half * root;
            root = half / root;
            return Quaternion(w, (rotation(2, 1) - rotation(1, 2)) * root, (rotation(0, 2) - rotation(2, 0)) * root,
                              (rotation(1, 0) - rotation(0, 1)) * root);
        }
        int i = 0;
        if (rotation(1, 1) > rotation(0, 0))
            i = 1;
        if (rotation(2, 2) > rotation(i, i))
            i = 2;
        const int j = (i + 1) % 3;
        const int k = (j + 1) % 3;
        Real root = Math<Real>::Sqrt(rotation(i, i) - rotation(j, j) - rotation(k, k) + static_cast<Real>(1));
        Quaternion result;
        result.m_afTuple[1 + i] = half * root;
        root = half / root;
        result.m_afTuple[0] = (rotation(k, j) - rotation(j, k)) * root;
        result.m_afTuple[1 + j] = (rotation(j, i) + rotation(i, j)) * root;
        result.m_afTuple[1 + k] = (rotation(k, i) + rotation(i, k)) * root;
        return result;
    }

    // The rotation matrix of the quaternion as given (not normalised first).
    // With X = 2x, Y = 2y, Z = 2z:
    //   [ 1 - (Y y + Z z)   X y - Z w         X z + Y w       ]
    //   [ X y + Z w         1 - (X x + Z z)   Y z - X w       ]
    //   [ X z - Y w         Y z + X w         1 - (X x + Y y) ]
    Matrix3<Real> ToRotationMatrix() const
    {
        const Real w = m_afTuple[0];
        const Real x = m_afTuple[1];
        const Real y = m_afTuple[2];
        const Real z = m_afTuple[3];
        const Real tx = static_cast<Real>(2) * x;
        const Real ty = static_cast<Real>(2) * y;
        const Real tz = static_cast<Real>(2) * z;
        const Real twx = tx * w;
        const Real twy = ty * w;
        const Real twz = tz * w;
        const Real txx = tx * x;
        const Real txy = tx * y;
        const Real txz = tx * z;
        const Real tyy = ty * y;
        const Real tyz = ty * z;
        const Real tzz = tz * z;
        const Real one = static_cast<Real>(1);
        return Matrix3<Real>(one - (tyy + tzz), txy - twz, txz + twy,
                             txy + twz, one - (txx + tzz), tyz - twx,
                             txz - twy, tyz + twx, one - (txx + tyy));
    }

private:
    Real m_afTuple[4];
};

using Quaternionf = Quaternion<float>;
using Quaterniond = Quaternion<double>;

}  // namespace Wm3
