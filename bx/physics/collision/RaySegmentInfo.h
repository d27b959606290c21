#pragma once

#include "bx/physics/collision/Info.h"
#include "platform/wm3/math/Vector3.h"

namespace Collision {

// The result of a segment query: the distance of the hit point from the
// segment's start divided by the segment's length, the hit point and the
// unit normal of the surface hit, all in world space.
class RaySegmentInfo : public Info
{
public:
    static const Wm3::Rtti TYPE;

    RaySegmentInfo() = default;
    ~RaySegmentInfo() override;

    const Wm3::Rtti& GetType() const override;

    // Takes over the material, fraction, point and normal of rkHit.
    void SetHit(const RaySegmentInfo& rkHit);

    float m_fFraction = 0.0f;
    Wm3::Vector3f m_kPoint;
    Wm3::Vector3f m_kNormal;
};

}  // namespace Collision
