#pragma once

#include "platform/wm3/math/Box3.h"
#include "platform/wm3/math/Math.h"
#include "platform/wm3/math/Vector3.h"

namespace Wm3 {

// Whether point lies in box, faces included: for each axis i in order, the
// offset from the centre projected on the axis, |(p - C) . A_i|, must be at
// most the extent E_i. A point with a NaN component lies in no box.
template <typename Real>
bool InBox(const Vector3<Real>& point, const Box3<Real>& box)
{
    const Vector3<Real> offset = point - box.Center;
    for (int i = 0; i < 3; ++i)
    {
        if (!(Math<Real>::FAbs(offset.Dot(box.Axis[i])) <= box.Extent[i]))
            return false;
    }
    return true;
}

}  // namespace Wm3
