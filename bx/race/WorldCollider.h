#pragma once

#include "platform/arbor/scenery/SegmentCollider.h"

namespace Collision {
class System;
}

// A collision world as the scenery sees it: the nearest soup triangle on a
// segment (hits past the segment's end do not count). A null world hits
// nothing.
class WorldCollider : public Wm3::SegmentCollider
{
public:
    explicit WorldCollider(Collision::System* pkWorld) : m_pkWorld(pkWorld) {}

    bool FindHit(const Wm3::Vector3f& rkFrom, const Wm3::Vector3f& rkTo, Wm3::Vector3f& rkPoint,
                 Wm3::Vector3f& rkNormal) const override;

private:
    Collision::System* m_pkWorld;
};
