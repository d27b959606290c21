#pragma once

#include "platform/wm3/math/Vector3.h"

namespace Wm3 {

// What the scenery asks of a collision world: the nearest surface on the
// segment from rkFrom to rkTo, its point and normal. The game hands its
// track and environment worlds through it.
class SegmentCollider
{
public:
    virtual ~SegmentCollider() = default;
    virtual bool FindHit(const Vector3f& rkFrom, const Vector3f& rkTo, Vector3f& rkPoint, Vector3f& rkNormal) const = 0;

    // The ground under (fX, fZ) between the heights fTop and fBottom.
    bool FindGround(float fX, float fZ, float fTop, float fBottom, Vector3f& rkPoint) const
    {
        Vector3f kNormal;
        return FindHit(Vector3f(fX, fTop, fZ), Vector3f(fX, fBottom, fZ), rkPoint, kNormal);
    }
};

}  // namespace Wm3
