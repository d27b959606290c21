#pragma once

#include "platform/wm3/math/Vector3.h"

namespace Wm3 {

// An oriented box: a centre, three axes (unit length, at right angles) and
// the half-width along each axis. A plain record: its fields are public.
template <typename Real>
class Box3
{
public:
    // The box of one point at the origin, with the world axes.
    constexpr Box3()
        : Center(), Axis{Vector3<Real>(1, 0, 0), Vector3<Real>(0, 1, 0), Vector3<Real>(0, 0, 1)}, Extent{0, 0, 0}
    {
    }

    constexpr Box3(const Vector3<Real>& center, const Vector3<Real>& axis0, const Vector3<Real>& axis1,
                   const Vector3<Real>& axis2, Real extent0, Real extent1, Real extent2)
        : Center(center), Axis{axis0, axis1, axis2}, Extent{extent0, extent1, extent2}
    {
    }

    Vector3<Real> Center;
    Vector3<Real> Axis[3];
    Real Extent[3];
};

using Box3f = Box3<float>;
using Box3d = Box3<double>;

}  // namespace Wm3
